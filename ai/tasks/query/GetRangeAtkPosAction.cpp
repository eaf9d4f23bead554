/*
 * Asks for a position around the target between two radii that the character can take for a ranged
 * attack, then gives the path to the controller and the position to the tree. A failed search
 * changes neither.
 */
#include "ai/tasks/query/GetRangeAtkPosAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetRangeAtkPosAction)

void GetRangeAtkPosAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetQueryAction::Fields(visit);
    visit("minRadius", minRadius);
    visit("maxRaidus", maxRaidus);
    visit("originTargetPos", originTargetPos);
    visit("resultTargetPos", resultTargetPos);
}

engine::behavior::TaskStatus GetRangeAtkPosAction::OnUpdate() {
    if (!selfValue || !targetValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    // The radii are read from their variables on each update, while the angle limit and the number
    // of splits are constants.
    const auto destination =
        AIUtility::GetRoleRangeTargetDes(selfValue.get(), targetValue.get(), minRadius->Value,
                                         maxRaidus->Value, kMaxOffsetAngle, kAngleSplitCount);
    if (!destination) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Path and position come from the same result, so the controller's path belongs to the
    // published position.
    HandPath(destination->path);
    resultTargetPos->Value = destination->targetPosition;
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
