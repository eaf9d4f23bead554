#pragma once

#include "ai/controller/RoleAIAction.h"
#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Sets the character's AI intention, which selects the state carrying it out; fails without a
// controller.
class SetRoleBehaviorAction : public NewRoleTask<engine::behavior::Action> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The intention set. Asset data.
    RoleAIAction action = RoleAIAction::None;
};

} // namespace Zor
