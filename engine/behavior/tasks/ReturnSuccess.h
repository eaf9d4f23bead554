#pragma once

#include "engine/behavior/tasks/Decorator.h"

namespace engine::behavior {

// Answers success whatever its child answers, once the child is done.
class ReturnSuccess final : public Decorator {
protected:
    TaskStatus Execute() override;
};

} // namespace engine::behavior
