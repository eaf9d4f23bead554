/*
 * Turns a list of path corners into move input, one frame at a time. A caller first stores corners
 * with TryFindPath and then starts with SetDestination; from there OnUpdate keeps aiming at the
 * current corner until the last one is reached and OnArrive calls the controller. Stopping leaves
 * the corners, the index and the final target in place, which is what lets ResumeDestination carry
 * on.
 */
#include "ai/controller/RolePathFinder.h"

#include "ai/controller/RoleAI.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"

#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Zor {

void RolePathFinder::Init(Role* role) {
    self = role;
    ClearMoveData();
}

bool RolePathFinder::TryFindPath(const glm::vec3& target, const engine::NavMeshPath* path) {
    // A partial path ends short of the target, so following it would report an arrival that is none.
    if (!path || path->status != engine::NavMeshPathStatus::PathComplete) {
        return false;
    }
    // Nothing is stored before the check above, so a refused path leaves the previous corners and
    // target as they were.
    curFinalTargetPos = target;
    cornerCount = path->GetCornersNonAlloc(corners);
    return true;
}

bool RolePathFinder::TryFindPath(const glm::vec3& target, std::span<const glm::vec3> cornerList) {
    curFinalTargetPos = target;
    // A list of 25 corners keeps its first 20, and the walk then ends at the twentieth.
    cornerCount = static_cast<int>(std::min(cornerList.size(), corners.size()));
    std::copy_n(cornerList.begin(), cornerCount, corners.begin());
    return true;
}

void RolePathFinder::SetDestination(float arriveDistance) {
    isMoving = true;
    curCornerIdx = 0;
    arriveValue = arriveDistance == 0 ? standardArrive : arriveDistance;
    SetTargetDirection();
}

void RolePathFinder::SetTargetDirection() {
    glm::vec3 root;
    if (cornerCount <= 0 || curCornerIdx < 0 || curCornerIdx >= cornerCount || !RootPosition(root)) {
        return;
    }
    // Corners already within reach are passed in one call, so the character does not turn back for
    // a corner at its feet.
    while (true) {
        curCorner = corners[static_cast<size_t>(curCornerIdx)];
        checkArrivalValue = arriveValue;
        if (!CheckIsArrival(curCorner, arriveValue, 0)) {
            break;
        }
        if (++curCornerIdx >= cornerCount) {
            // The arrival action may start a new request, so no direction of the old one is
            // written after it.
            OnArrive();
            return;
        }
    }
    // Normalised before the height is dropped: a corner up a slope asks for less than a full step.
    const glm::vec3 toCorner = curCorner - root;
    // A corner 3 across and 4 up is 5 away, which gives an input of 0.6. A length of 0 would
    // divide by zero, hence the test below.
    const float length = glm::length(toCorner);
    targetDirection = length > 0 ? toCorner / length : glm::vec3(0.0f);
    WriteInput(targetDirection.x, targetDirection.z);
}

void RolePathFinder::OnArrive() {
    // Cleared before the action runs, so that a request started by the action is not wiped. The
    // index stays at cornerCount, by which ResumeDestination knows a finished path.
    ClearMoveData();
    Role* role = self.get();
    RoleAI* ai = role ? role->rAI.get() : nullptr;
    if (ai) {
        ai->arriveAction();
    }
}

bool RolePathFinder::CheckIsArrival(const glm::vec3& position, float fixedDistance, float offset) const {
    glm::vec3 root;
    if (!RootPosition(root)) {
        return false;
    }
    const float distance = fixedDistance == 0 ? arriveValue : fixedDistance;
    // With a distance of 1 and an offset of 0.5, a point 1.4 away on the ground counts as reached,
    // however high it lies.
    return glm::length(glm::vec2(position.x - root.x, position.z - root.z)) <= distance + offset;
}

void RolePathFinder::ResumeDestination() {
    if (curCornerIdx < 0 || CheckIsArrival(curFinalTargetPos, arriveValue, 0)) {
        return;
    }
    if (curCornerIdx >= cornerCount) {
        // The path was walked to its end and the character pushed off since: the corners behind it are
        // spent, so it walks straight back to the final target.
        corners[0] = curFinalTargetPos;
        cornerCount = 1;
        curCornerIdx = 0;
    }
    isMoving = true;
    SetTargetDirection();
}

void RolePathFinder::StopDestination() {
    ClearMoveData();
}

void RolePathFinder::ClearMoveData() {
    isMoving = false;
    WriteInput(0, 0);
}

bool RolePathFinder::IsTargetSameAsBefore(const glm::vec3& target) const {
    return glm::distance(target, curFinalTargetPos) < 0.5f;
}

void RolePathFinder::OnUpdate() {
    if (isMoving) {
        SetTargetDirection();
    }
}

bool RolePathFinder::RootPosition(glm::vec3& root) const {
    const Role* role = self.get();
    const engine::Transform* rootBone = role ? role->rCurPosRoot.get() : nullptr;
    if (!rootBone) {
        return false;
    }
    root = rootBone->position();
    return true;
}

void RolePathFinder::WriteInput(float x, float z) const {
    const Role* role = self.get();
    if (RoleInput* input = role ? role->rInput.get() : nullptr) {
        input->SetOuterInput(x, z);
    }
}

} // namespace Zor
