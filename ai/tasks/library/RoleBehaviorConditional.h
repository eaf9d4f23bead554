#pragma once

#include "ai/controller/RoleAIAction.h"
#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success while the character's AI intention is the one named.
class RoleBehaviorConditional : public NewRoleTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The intention asked about. Asset data.
    RoleAIAction action = RoleAIAction::None;
};

} // namespace Zor
