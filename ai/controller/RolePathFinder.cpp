#include "ai/controller/RolePathFinder.h"

#include "fighters/role/Role.h"

#include "engine/navigation/NavMeshPath.h"

namespace Zor {

void RolePathFinder::Init(Role* role) {
    self = role;
}

bool RolePathFinder::TryFindPath(const glm::vec3& target, const engine::NavMeshPath* path) {
    (void)target;
    (void)path;
    return false;
}

bool RolePathFinder::TryFindPath(const glm::vec3& target, std::span<const glm::vec3> cornerList) {
    (void)target;
    (void)cornerList;
    return false;
}

void RolePathFinder::SetDestination(float arriveDistance) {
    (void)arriveDistance;
}

void RolePathFinder::SetTargetDirection() {}

void RolePathFinder::OnArrive() {}

bool RolePathFinder::CheckIsArrival(const glm::vec3& position, float fixedDistance, float offset) const {
    (void)position;
    (void)fixedDistance;
    (void)offset;
    return false;
}

void RolePathFinder::ResumeDestination() {}

void RolePathFinder::StopDestination() {}

void RolePathFinder::ClearMoveData() {}

bool RolePathFinder::IsTargetSameAsBefore(const glm::vec3& target) const {
    (void)target;
    return false;
}

void RolePathFinder::OnUpdate() {}

} // namespace Zor
