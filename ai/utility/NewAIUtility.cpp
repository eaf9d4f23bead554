#include "ai/utility/NewAIUtility.h"

#include "ai/utility/HidePointData.h"
#include "ai/utility/WallPathHolder.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"

#include "engine/navigation/NavMeshHit.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Zor {

namespace {

// Each unit of height above the navigation mesh counts as this much planar distance.
constexpr float kHeightWeight = 10;

} // namespace

float NewAIUtility::GetRoleNavDistance(const glm::vec3& point1, float height1, const glm::vec3& point2,
                                       float height2) {
    const float planar = glm::distance(glm::vec2(point1.x, point1.z), glm::vec2(point2.x, point2.z));
    return std::max(0.0f, planar + (height1 + height2) * kHeightWeight);
}

float NewAIUtility::GetRoleNavDistance(const glm::vec3& point1, const glm::vec3& point2) {
    (void)point1;
    (void)point2;
    return 0;
}

float NewAIUtility::GetRolePlaneDistance(const glm::vec3& point1, const glm::vec3& point2) {
    (void)point1;
    (void)point2;
    return 0;
}

float NewAIUtility::GetRolePointDistance(const glm::vec3& point1, const glm::vec3& point2) {
    (void)point1;
    (void)point2;
    return 0;
}

bool NewAIUtility::IsRoleSamePlane(float height1, float height2) {
    (void)height1;
    (void)height2;
    return false;
}

bool NewAIUtility::IsTargetPointValid(const glm::vec3& point, engine::NavMeshHit& hit) {
    (void)point;
    hit = engine::NavMeshHit{};
    return false;
}

bool NewAIUtility::HasObstacleThroughDir(const glm::vec3& point, const glm::vec3& dir, float distance) {
    (void)point;
    (void)dir;
    (void)distance;
    return false;
}

bool NewAIUtility::NormalRoleEnabled(Role* role, Role* self) {
    (void)role;
    (void)self;
    return false;
}

bool NewAIUtility::IsPointInRoleView(Role* self, const glm::vec3& point, float viewDistance,
                                     float& distance) {
    (void)self;
    (void)point;
    (void)viewDistance;
    distance = 0;
    return false;
}

int NewAIUtility::GetAllInViewRoles(Role* self, float maxDistance, std::span<engine::Ref<Role>> inViewRoles) {
    (void)self;
    (void)maxDistance;
    (void)inViewRoles;
    return 0;
}

bool NewAIUtility::HasInViewRole(Role* self, float maxDistance) {
    (void)self;
    (void)maxDistance;
    return false;
}

Role* NewAIUtility::FindNearestInViewRole(Role* self, float& minDistance) {
    (void)self;
    minDistance = 0;
    return nullptr;
}

Role* NewAIUtility::FindNearestInViewRole(Role* self, std::span<const engine::Ref<Role>> roles, int count,
                                          float& minDistance) {
    (void)self;
    (void)roles;
    (void)count;
    minDistance = 0;
    return nullptr;
}

Role* NewAIUtility::FindNearestInViewRole(Role* self, float maxDistance, float& minDistance) {
    (void)self;
    (void)maxDistance;
    minDistance = 0;
    return nullptr;
}

Role* NewAIUtility::FindNearestAtkTargetRole(Role* self, float& minDistance, engine::NavMeshHit& hit) {
    (void)self;
    minDistance = 0;
    hit = engine::NavMeshHit{};
    return nullptr;
}

int NewAIUtility::FindAllCanEatItems(Role* self, float maxDistance, std::span<engine::Ref<BaseItem>> items) {
    (void)self;
    (void)maxDistance;
    (void)items;
    return 0;
}

BaseItem* NewAIUtility::FindNearestCanEatItem(Role* self, std::span<const engine::Ref<BaseItem>> items,
                                              int count, engine::NavMeshHit& hit) {
    (void)self;
    (void)items;
    (void)count;
    hit = engine::NavMeshHit{};
    return nullptr;
}

int NewAIUtility::GetAllCanHidePoint(Role* self, Role* target, std::span<HidePointData> points) {
    (void)self;
    (void)target;
    (void)points;
    return 0;
}

bool NewAIUtility::GetHidePoint(WallPathHolder* holder, Role* self, Role* target, HidePointData& data) {
    (void)holder;
    (void)self;
    (void)target;
    data = HidePointData{};
    return false;
}

bool NewAIUtility::CanBeHidePoint(Role* self, Role* target, float dotMax, const HidePointData& data) {
    (void)self;
    (void)target;
    (void)dotMax;
    (void)data;
    return false;
}

bool NewAIUtility::GetAllLeaveEdgeDirs(Role* self, float maxDistance, std::span<glm::vec3> dirs) {
    (void)self;
    (void)maxDistance;
    (void)dirs;
    return false;
}

} // namespace Zor
