#pragma once

#include "engine/behavior/tasks/Decorator.h"

namespace engine::behavior {

// Runs its child again and again until it fails, then answers success.
class UntilFailure final : public Decorator {
protected:
    TaskStatus Execute() override;
};

} // namespace engine::behavior
