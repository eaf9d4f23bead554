/*
 * Compares the controller's current intention with the one named in the asset, changing nothing.
 */
#include "ai/tasks/library/RoleBehaviorConditional.h"

#include "ai/controller/RoleAI.h"
#include "ai/tasks/RoleAIActionField.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleBehaviorConditional)

void RoleBehaviorConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    RoleAIActionField(visit, "action", action);
}

engine::behavior::TaskStatus RoleBehaviorConditional::OnUpdate() {
    // A missing character or controller fails even when the asset names None, so None matches only
    // on an existing controller.
    const RoleAI* ai = selfValue ? selfValue->rAI.get() : nullptr;
    return Answer(ai && ai->aiAction == action);
}

} // namespace Zor
