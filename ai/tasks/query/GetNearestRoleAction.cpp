/*
 * Chooses a target in OnStart and commits it to the controller in OnUpdate. The path belongs to
 * whichever character was chosen, so the two must change together. When nobody is found the target
 * becomes null and the update fails.
 */
#include "ai/tasks/query/GetNearestRoleAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/core/Random.h"

#include <limits>

namespace Zor {

ENGINE_REGISTER_TASK(GetNearestRoleAction)

void GetNearestRoleAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("target", target);
    visit("nearestDistance", nearestDistance);
    visit("maxDistance", maxDistance);
    visit("targetCompare", targetCompare);
}

void GetNearestRoleAction::OnStart() {
    RoleQueryAction::OnStart();
    if (!selfValue) {
        return;
    }
    path = {};
    Role* found = AIUtility::FindNearestEnabledRole(selfValue.get(), AliveRoles(), maxDistance->Value, path);
    target->Value = found;
    if (targetCompare && found) {
        KeepCurrentTargetByChance(found);
    }
    // Copied only after the current target may have replaced the found one, so the corners match
    // the final path.
    corners = path.corners;
}

void GetNearestRoleAction::KeepCurrentTargetByChance(Role* found) {
    RoleAI* ai = Controller();
    Role* current = ai ? ai->targetRole.get() : nullptr;
    if (!current || current == found || !AIUtility::NormalRoleEnabled(current, selfValue.get())) {
        return;
    }
    const float changePercent = AIUtility::GetChangeTargetRolePercent(current, found, selfValue.get());
    // The value works on a 0 to 1 scale: at 0.7, a roll of 0.5 switches to the found character,
    // while 0.8 goes on to try keeping the current one.
    if (engine::Random::Range(0.0f, 1.0f) <= changePercent) {
        return;
    }
    // A separate path, so that a failed check leaves the one to the found character intact.
    engine::NavMeshPath toCurrent;
    if (!AIUtility::IsPathInvalid(FlatPositionOf(*current), ai->navAgent.get(), toCurrent)) {
        path = std::move(toCurrent);
        target->Value = current;
    }
}

engine::behavior::TaskStatus GetNearestRoleAction::OnUpdate() {
    Role* chosen = TaskRoleOf(target.get());
    if (!chosen || !selfValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Without a controller the choice still counts as a success, but nearestDistance is not
    // written.
    RoleAI* ai = Controller();
    if (!ai) {
        return engine::behavior::TaskStatus::Success;
    }
    ai->SetTargetRole(chosen);
    ai->tempTargetPath = path;
    // Measured straight and flat from the character to the last corner, not summed along the path:
    // from (0, 0, 0) to a last corner at (3, 7, 4) it is 5.
    nearestDistance->Value = corners.empty() ? std::numeric_limits<float>::max()
                                             : glm::distance(FlatPositionOf(*selfValue),
                                                             Framework::MathUtil::ClearY(corners.back()));
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
