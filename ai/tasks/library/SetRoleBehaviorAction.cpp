/*
 * Writes the action chosen in the asset into the character's controller and succeeds at once. An
 * absent character and an absent controller both end as a null pointer, so one check answers
 * failure for either.
 */
#include "ai/tasks/library/SetRoleBehaviorAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/tasks/RoleAIActionField.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(SetRoleBehaviorAction)

void SetRoleBehaviorAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    RoleAIActionField(visit, "action", action);
}

engine::behavior::TaskStatus SetRoleBehaviorAction::OnUpdate() {
    RoleAI* ai = selfValue ? selfValue->rAI.get() : nullptr;
    if (!ai) {
        return Answer(false);
    }
    ai->SetAIAction(action);
    return Answer(true);
}

} // namespace Zor
