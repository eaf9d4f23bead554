/*
 * Searches in two steps: it gathers the obstacles around the character, then looks among them for
 * a point hidden from the target, together with a path to it. The point and path are passed on
 * only when both steps led to a result.
 */
#include "ai/tasks/query/GetHidePosAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetHidePosAction)

void GetHidePosAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetQueryAction::Fields(visit);
    visit("findRadius", findRadius);
    visit("resultPos", resultPos);
}

engine::behavior::TaskStatus GetHidePosAction::OnUpdate() {
    if (!selfValue || !targetValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    // The list is a member so that the room reserved in the constructor serves every run.
    AIUtility::GetAllCanHideObstacles(selfValue.get(), targetValue.get(), findRadius->Value, obstacles_);
    glm::vec3 point{0.0f};
    engine::NavMeshPath path;
    const bool found =
        AIUtility::GetCanHidePosition(selfValue.get(), targetValue.get(), obstacles_, point, path);
    if (!found) {
        return engine::behavior::TaskStatus::Failure;
    }
    resultPos->Value = point;
    HandPath(path);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
