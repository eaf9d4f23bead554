#pragma once

#include "engine/behavior/tasks/Decorator.h"

namespace engine::behavior {

// Swaps its child's success and failure.
class Inverter final : public Decorator {
protected:
    TaskStatus Execute() override;
};

} // namespace engine::behavior
