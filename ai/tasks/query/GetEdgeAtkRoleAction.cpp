/*
 * Turns one search over the candidate list into a target for the controller and two outputs for
 * the tree. The outputs and the controller are touched only after a character is found, so a
 * failing run leaves the earlier target and position in place.
 */
#include "ai/tasks/query/GetEdgeAtkRoleAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetEdgeAtkRoleAction)

void GetEdgeAtkRoleAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("targetRoles", targetRoles);
    visit("targetRole", targetRole);
    visit("targetPosition", targetPosition);
}

engine::behavior::TaskStatus GetEdgeAtkRoleAction::OnUpdate() {
    if (!selfValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    engine::NavMeshPath path;
    Role* found = AIUtility::FindEdgeAtkRole(selfValue.get(), RolesIn(targetRoles->Value), path);
    if (!found) {
        return engine::behavior::TaskStatus::Failure;
    }
    HandPath(path);
    // The controller is optional: without one the outputs are still written and the task still
    // succeeds.
    if (RoleAI* ai = Controller()) {
        ai->SetTargetRole(found);
    }
    targetRole->Value = found;
    targetPosition->Value = FlatPositionOf(*found);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
