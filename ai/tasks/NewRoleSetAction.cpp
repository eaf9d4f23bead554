/*
 * Writes the intention chosen in the asset into the character's controller each time the node
 * runs.
 */
#include "ai/tasks/NewRoleSetAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/tasks/RoleAIActionField.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleSetAction)

void NewRoleSetAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    RoleAIActionField(visit, "targetAction", targetAction);
}

engine::behavior::TaskStatus NewRoleSetAction::OnUpdate() {
    // Without a character or controller nothing is set, yet the node succeeds and a sequence goes
    // on past it.
    if (selfValue && selfValue->rAI) {
        selfValue->rAI->SetAIAction(targetAction);
    }
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
