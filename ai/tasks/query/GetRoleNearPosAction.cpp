#include "ai/tasks/query/GetRoleNearPosAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetRoleNearPosAction)

void GetRoleNearPosAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetQueryAction::Fields(visit);
    visit("originDir", originDir);
    visit("resultPos", resultPos);
}

engine::behavior::TaskStatus GetRoleNearPosAction::OnUpdate() {
    if (!selfValue || !targetValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    // A new path each run: corners left from an earlier run must not pass for a way found now.
    engine::NavMeshPath path;
    const glm::vec3 point = AIUtility::GetRoleNearPoint(targetValue.get(), selfValue.get(), -originDir->Value,
                                                        kNearDistance, kTotalAngle, kSplitCount, path);
    if (path.corners.empty()) {
        return engine::behavior::TaskStatus::Failure;
    }
    HandPath(path);
    resultPos->Value = point;
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
