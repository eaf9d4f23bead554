#include "ai/coinround/tasks/RoleBonusCoinMoveAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleBonusCoinMoveAction)

void RoleBonusCoinMoveAction::OnStart() {
    selfValue = TaskRoleOf(self.get());
}

engine::behavior::TaskStatus RoleBonusCoinMoveAction::OnUpdate() {
    Role* role = selfValue.get();
    RoleAI* ai = role ? role->rAI.get() : nullptr;
    glm::vec3 point;
    if (!ai || !BonusCoinAIUtil::GetMovePoint(role, kSearchAngle, point)) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Pushing has no state of its own: the random walk in progress, if any, stops.
    ai->SetAIAction(RoleAIAction::PushCoin);
    ai->SetDestination(point, kArriveDistance);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
