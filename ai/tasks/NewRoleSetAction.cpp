#include "ai/tasks/NewRoleSetAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleSetAction)

void NewRoleSetAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit.Enum("targetAction", targetAction,
               {{"None", RoleAIAction::None},
                {"Leafing", RoleAIAction::Leafing},
                {"LeaveEdge", RoleAIAction::LeaveEdge},
                {"Attack", RoleAIAction::Attack},
                {"Hide", RoleAIAction::Hide},
                {"Confusion", RoleAIAction::Confusion},
                {"PushCoin", RoleAIAction::PushCoin},
                {"HangOut", RoleAIAction::HangOut},
                {"Idle", RoleAIAction::Idle},
                {"Halo", RoleAIAction::Halo},
                {"InShrink", RoleAIAction::InShrink},
                {"EatItem", RoleAIAction::EatItem},
                {"LeaveWall", RoleAIAction::LeaveWall}});
}

engine::behavior::TaskStatus NewRoleSetAction::OnUpdate() {
    if (selfValue && selfValue->rAI) {
        selfValue->rAI->SetAIAction(targetAction);
    }
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
