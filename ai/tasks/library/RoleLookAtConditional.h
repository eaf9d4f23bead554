#pragma once

#include "ai/tasks/library/RoleTargetTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success while the target faces the character: the angle between its facing and the way to the
// character has at least the given cosine.
class RoleLookAtConditional : public RoleTargetTask<engine::behavior::Conditional> {
public:
    RoleLookAtConditional() : RoleTargetTask("target") {}

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the cosine of the widest angle that still counts as facing.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> lookAtCos;
};

} // namespace Zor
