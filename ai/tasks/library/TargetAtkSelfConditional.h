#pragma once

#include "ai/tasks/library/RoleTargetTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success while the target's AI is attacking this character.
class TargetAtkSelfConditional : public RoleTargetTask<engine::behavior::Conditional> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
