#include "ai/coinround/tasks/RoleBCResumeMoveAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"
#include "game/coinround/RoleBonusCoinPlus.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/scene/Transform.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleBCResumeMoveAction)

engine::behavior::TaskStatus RoleBCResumeMoveAction::OnUpdate() {
    Role* role = selfValue.get();
    RoleAI* ai = role ? role->rAI.get() : nullptr;
    RoleBonusCoinPlus* part = role ? role->rBonusCoin.get() : nullptr;
    glm::vec3 target;
    if (!ai || !part || !role->rCurPosRoot || !ai->GetTargetPoint(target)) {
        return engine::behavior::TaskStatus::Failure;
    }
    int value = 0;
    BonusCoinAIUtil::GetRoleTargetBattleCoins(
        role, Framework::MathUtil::ClearY(target - role->rCurPosRoot->position()), part->tempPushingCoins, value);
    if (value <= 0) {
        return engine::behavior::TaskStatus::Failure;
    }
    // A follower that never had a request, or that already stands at its path's end, walks nowhere on
    // resuming: the fighter would stand still for as long as coins lie that way.
    ai->ResumeDestination();
    if (!ai->HasTargetPoint()) {
        return engine::behavior::TaskStatus::Failure;
    }
    ai->SetAIAction(RoleAIAction::PushCoin);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
