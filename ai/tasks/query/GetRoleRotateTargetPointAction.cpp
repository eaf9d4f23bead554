/*
 * Swings a point around the character at constant distance until a walkable direction is found.
 * OnUpdate works on the ground plane, so both the length and the written point ignore height. The
 * path found during the search goes to the controller only together with a direction.
 */
#include "ai/tasks/query/GetRoleRotateTargetPointAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetRoleRotateTargetPointAction)

void GetRoleRotateTargetPointAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("originTargetPosition", originTargetPosition);
    visit("totalAngle", totalAngle);
    visit("splitCount", splitCount);
    visit("resultPoint", resultPoint);
}

engine::behavior::TaskStatus GetRoleRotateTargetPointAction::OnUpdate() {
    // Without a character the task still succeeds, and resultPoint keeps the value it had.
    if (!selfValue) {
        return engine::behavior::TaskStatus::Success;
    }
    const glm::vec3 from = FlatPositionOf(*selfValue);
    const glm::vec3 way = Framework::MathUtil::ClearY(originTargetPosition->Value) - from;
    const float length = glm::length(way);
    engine::NavMeshPath path;
    // A point under the character has no direction: the zero direction finds no way, not a NaN one.
    const glm::vec3 dir = AIUtility::FindRoleOffsetDir(selfValue.get(), Framework::MathUtil::Normalize(way),
                                                       length, totalAngle->Value, splitCount->Value, path);
    if (dir != glm::vec3(0.0f)) {
        HandPath(path);
    }
    // A zero direction cancels the length, which leaves the character's own place at height 0.
    resultPoint->Value = from + dir * length;
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
