#pragma once

#include "engine/behavior/tasks/Composite.h"

namespace engine::behavior {

// Tries its children in priority order until one succeeds: failure when all fail.
class Selector final : public Composite {
protected:
    TaskStatus Execute() override { return RunWhile(TaskStatus::Failure); }
};

} // namespace engine::behavior
