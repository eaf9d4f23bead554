#pragma once

#include "engine/behavior/tasks/Composite.h"

namespace engine::behavior {

// Runs its children in order until one fails: success when all succeed.
class Sequence final : public Composite {
protected:
    TaskStatus Execute() override { return RunWhile(TaskStatus::Success); }
};

} // namespace engine::behavior
