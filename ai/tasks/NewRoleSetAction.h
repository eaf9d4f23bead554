#pragma once

#include "ai/controller/RoleAIAction.h"
#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Fighter tree action: sets the character's AI intention, which selects the state carrying it out;
// always success.
class NewRoleSetAction : public NewRoleTask<engine::behavior::Action> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The intention this node sets. Asset data.
    RoleAIAction targetAction = RoleAIAction::None;
};

} // namespace Zor
