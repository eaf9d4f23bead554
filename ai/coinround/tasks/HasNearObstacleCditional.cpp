/*
 * Answers whether a wall obstacle lies near the character, measured from its current position
 * root. The reach is a multiple of the role radius, so it scales with that radius; without a
 * character or root the condition is false.
 */
#include "ai/coinround/tasks/HasNearObstacleCditional.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/BonusCoinAIUtil.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/scene/Transform.h"

namespace Zor {

ENGINE_REGISTER_TASK(HasNearObstacleCditional)

engine::behavior::TaskStatus HasNearObstacleCditional::OnUpdate() {
    const Role* role = selfValue.get();
    return Answer(role && role->rCurPosRoot &&
                  BonusCoinAIUtil::HasWallObstacle(role->rCurPosRoot->position(),
                                                   RoleAI::kRoleRadius * kObstacleRadii));
}

} // namespace Zor
