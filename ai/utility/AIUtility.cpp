#include "ai/utility/AIUtility.h"

namespace Zor {

int RoleDistanceCompare::Compare(Role*, Role*) const { return 0; }

bool AIUtility::NormalRoleEnabled(Role*, Role*) { return false; }
bool AIUtility::IsPathInvalid(const glm::vec3&, engine::NavMeshAgent*, engine::NavMeshPath&) { return true; }
bool AIUtility::HasObstacle(const glm::vec3&, const glm::vec3&, float) { return false; }
Role* AIUtility::FindNearestEnabledRole(Role*, std::span<const engine::Ref<Role>>, float, engine::NavMeshPath&) {
    return nullptr;
}
Role* AIUtility::FindNearestEnabledRole(Role*, std::span<const engine::Ref<Role>>, float) { return nullptr; }
std::vector<engine::Ref<Role>> AIUtility::FindAllRoleByRadius(Role*, std::span<const engine::Ref<Role>>, float) {
    return {};
}
std::vector<engine::Ref<Role>> AIUtility::FindAtkTargetRoles(Role*, std::span<const engine::Ref<Role>>) {
    return {};
}
Role* AIUtility::FindEdgeAtkRole(Role*, std::span<const engine::Ref<Role>>, engine::NavMeshPath&) { return nullptr; }
float AIUtility::GetChangeTargetRolePercent(Role*, Role*, Role*) { return 0; }
Role* AIUtility::FindNearestRole(Role*, std::span<const engine::Ref<Role>>) { return nullptr; }
std::vector<Role*> AIUtility::SortOtherRolesByDistance(std::span<const engine::Ref<Role>>, Role*, float) {
    return {};
}
bool AIUtility::FindTargetRole(std::span<const engine::Ref<Role>>, Role*, float, Role*&) { return false; }
std::unique_ptr<AIMoveDestinationData> AIUtility::GetRoleTargetPath(Role*, Role*, float, float, float) {
    return nullptr;
}
std::unique_ptr<AIMoveDestinationData> AIUtility::GetRoleRangeTargetDes(Role*, Role*, float, float, float, float) {
    return nullptr;
}
glm::vec3 AIUtility::FindRoleOffsetDir(Role*, const glm::vec3&, float, float, float, engine::NavMeshPath&) {
    return {};
}
glm::vec3 AIUtility::GetLeaveFromObsDir(Role*, const glm::vec3&, float, float, float) { return {}; }
glm::vec3 AIUtility::GetRoleNearPoint(Role*, Role*, const glm::vec3&, float, float, float, engine::NavMeshPath&) {
    return {};
}
glm::vec3 AIUtility::FindLeaveEdgeDir(Role*, Role*, const glm::vec3&, const glm::vec3&) { return {}; }
void AIUtility::GetAllCanHideObstacles(Role*, Role*, float, std::vector<engine::Ref<engine::GameObject>>& result) {
    result.clear();
}
bool AIUtility::GetCanHidePosition(Role*, Role*, std::span<const engine::Ref<engine::GameObject>>, glm::vec3&,
                                   engine::NavMeshPath&) {
    return false;
}
BaseItem* AIUtility::GetNearestCanEatItem(Role*, float, engine::NavMeshPath&) { return nullptr; }
void AIUtility::GetInShrinkPath(Role*, const glm::vec3&, float, engine::NavMeshPath&) {}
const SDAIWeapon* AIUtility::GetAIWeapon(Role*) { return nullptr; }
float AIUtility::GetOtherRoleRadiusDistance(Role*, float distance) { return distance; }

} // namespace Zor
