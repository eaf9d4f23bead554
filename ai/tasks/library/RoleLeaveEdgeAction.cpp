/*
 * Works out a direction away from the edge once at start, then hands it to the controller on each
 * update together with the target and the LeaveEdge intention.
 */
#include "ai/tasks/library/RoleLeaveEdgeAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleLeaveEdgeAction)

void RoleLeaveEdgeAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetTask::Fields(visit);
    visit("roleEdgePoint", roleEdgePoint);
    visit("roleEdgeNormal", roleEdgeNormal);
}

void RoleLeaveEdgeAction::OnStart() {
    // The base start goes first, so characters it fills in are seen by the check below.
    RoleTargetTask::OnStart();
    if (selfValue && targetValue) {
        dir = AIUtility::FindLeaveEdgeDir(selfValue.get(), targetValue.get(), roleEdgePoint->Value,
                                          roleEdgeNormal->Value);
    }
}

engine::behavior::TaskStatus RoleLeaveEdgeAction::OnUpdate() {
    // A zero direction gives nothing to move along, so the node fails and leaves the controller's
    // intention as it was.
    if (dir == glm::vec3(0.0f)) {
        return Answer(false);
    }
    if (RoleAI* ai = selfValue ? selfValue->rAI.get() : nullptr) {
        ai->SetMoveDir(dir);
        ai->SetTargetRole(targetValue.get());
        ai->SetAIAction(RoleAIAction::LeaveEdge);
    }
    return Answer(true);
}

} // namespace Zor
