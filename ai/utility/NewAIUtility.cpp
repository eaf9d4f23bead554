/*
 * Answers the AI's questions about space from the arena map, the navigation mesh and physics
 * queries. A character has two positions here: the navigation position its controller keeps, used
 * for distances and view checks, and the body's root, used for overlap spheres, edges and hiding.
 * The searches gather candidates, pass walking targets through IsTargetPointValid and keep the
 * smallest AI distance. Hiding goes from wall colliders to distinct holders, to one point per
 * holder, to a check against the target. Some queries share static buffers, so they must not run
 * at the same time.
 */
#include "ai/utility/NewAIUtility.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/HidePointData.h"
#include "ai/utility/WallPathHolder.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/spawning/GameResMng.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

namespace Zor {

namespace {

// Each unit of height above the navigation mesh counts as this much planar distance.
constexpr float kHeightWeight = 10;
// Stands for "nothing found": a finite distance compares below it, so the first candidate wins,
// and a search without a result leaves it in minDistance.
constexpr float kNoDistance = std::numeric_limits<float>::max();
// Half extents of the box swept to look for a wall in the way.
constexpr glm::vec3 kObstacleProbeHalfExtents{1.0f, 1.0f, 1.0f};
// The most walls one hide search tries.
constexpr int kMaxHideWalls = 10;
// How far behind a wall, as a cosine seen from the target, a point must lie to be chosen.
constexpr float kChooseHideDot = -0.7f;
// The fan of ways away from an edge, in degrees.
constexpr float kLeaveEdgeAngle = 120;

// The ground point under the character its controller keeps; its root without a controller.
glm::vec3 NavPosition(const Role* role) {
    // role must not be null; callers check it, or filter it through NormalRoleEnabled, first.
    return role->rAI ? role->rAI->navPosition : NewAIUtility::RootPosition(role);
}

// Zeroes the height, so lengths and directions lie in the ground plane: (3, 7, 4) then has length
// 5.
glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The wall root a collider belongs to: the collider's object or one above it with a wall-origin tag and
// a hide holder with an obstacle. Walls are hit through their pieces, which sit under the root.
WallPathHolder* HidingWallOf(const engine::Collider* collider) {
    for (engine::Transform* t = collider->transform(); t; t = t->parent()) {
        engine::GameObject* object = t->gameObject();
        if (!WeaponsDatabase::IsWallOriginTag(object)) {
            continue;
        }
        WallPathHolder* holder = object->GetComponent<WallPathHolder>();
        // The first tagged object on the way up decides: without a usable holder the answer is
        // null, and objects above it are not looked at.
        return holder && holder->navObstalce ? holder : nullptr;
    }
    return nullptr;
}

// A wall object can be switched off after its point was chosen, so CanBeHidePoint asks this again
// for a stored point.
bool HolderUsable(const WallPathHolder* holder) {
    return holder && holder->gameObject() && holder->gameObject()->activeInHierarchy();
}

} // namespace

MapManager* NewAIUtility::CurrentMap() {
    return Main::Instance ? Main::Instance->mapMng.get() : nullptr;
}

const WeaponsDatabase* NewAIUtility::CurrentWeapons() {
    return Main::Instance ? Main::Instance->weaponDB : nullptr;
}

glm::vec3 NewAIUtility::RootPosition(const Role* role) {
    return role->RootPosition();
}

// Heights are added, not subtracted, so two characters both above the mesh count as farther apart
// even when level. A planar 5 with heights 0.5 and 0.2 gives 5 + 0.7 x 10 = 12. Negative heights
// shorten the distance: 5 with -0.3 and -0.4 gives -2, which the clamp turns into 0.
float NewAIUtility::GetRoleNavDistance(const glm::vec3& point1, float height1, const glm::vec3& point2,
                                       float height2) {
    const float planar = glm::distance(glm::vec2(point1.x, point1.z), glm::vec2(point2.x, point2.z));
    return std::max(0.0f, planar + (height1 + height2) * kHeightWeight);
}

// Each y is passed as a height, so two points at y = 1 come out 20 farther apart than the same
// pair at y = 0.
float NewAIUtility::GetRoleNavDistance(const glm::vec3& point1, const glm::vec3& point2) {
    return GetRoleNavDistance(point1, point1.y, point2, point2.y);
}

float NewAIUtility::GetRolePlaneDistance(const glm::vec3& point1, const glm::vec3& point2) {
    return std::max(0.0f, glm::distance(Flat(point1), Flat(point2)));
}

float NewAIUtility::GetRolePointDistance(const glm::vec3& point1, const glm::vec3& point2) {
    return std::max(0.0f, glm::distance(point1, point2));
}

// The limit is exclusive: heights 0 and 0.9 share a plane, 0 and 1 do not.
bool NewAIUtility::IsRoleSamePlane(float height1, float height2) {
    return std::fabs(height1 - height2) < 1.0f;
}

// Tests finiteness, then the arena's bounds, then the mesh; without a map the bounds test is
// skipped. hit is cleared at the start and after a failed sample, so a false answer carries no
// position from an earlier query. On true, hit can lie up to kValidPointRadius from the point.
bool NewAIUtility::IsTargetPointValid(const glm::vec3& point, engine::NavMeshHit& hit) {
    hit = engine::NavMeshHit{};
    // A point that is not a finite one (a wall's "no hide point") is never walkable.
    if (!IsFinite(point)) {
        return false;
    }
    const MapManager* map = NewAIUtility::CurrentMap();
    if (map && map->IsPointOutside(point, 0)) {
        return false;
    }
    if (!engine::NavMesh::SamplePosition(point, hit, kValidPointRadius, engine::NavMesh::AllAreas)) {
        hit = engine::NavMeshHit{};
        return false;
    }
    return true;
}

// False also covers a sweep that cannot be made. dir need not have unit length, since distance
// alone sets the reach, and !(distance > 0) refuses NaN as well as zero and negative values.
bool NewAIUtility::HasObstacleThroughDir(const glm::vec3& point, const glm::vec3& dir, float distance) {
    const WeaponsDatabase* weapons = NewAIUtility::CurrentWeapons();
    const glm::vec3 direction = Framework::MathUtil::Normalize(dir);
    // Without a direction there is nothing to sweep through.
    if (!weapons || direction == glm::vec3(0.0f) || !(distance > 0)) {
        return false;
    }
    return engine::Physics::BoxCast(point, kObstacleProbeHalfExtents, direction, nullptr,
                                    glm::quat(1, 0, 0, 0), distance, weapons->wallMask);
}

bool NewAIUtility::NormalRoleEnabled(Role* role, Role* self) {
    return role && role != self && !role->IsDead && !role->IsOutside && role->isOnGround &&
           !role->neverOnGround && !role->absorped;
}

// View is a flat radius only: neither the way self faces nor a wall in between counts. The limit
// is inclusive, and distance is written even when the point is too far.
bool NewAIUtility::IsPointInRoleView(Role* self, const glm::vec3& point, float viewDistance,
                                     float& distance) {
    distance = kNoDistance;
    if (!self) {
        return false;
    }
    distance = GetRolePlaneDistance(NavPosition(self), point);
    return distance <= viewDistance;
}

// Fills from the front in the order of aliveRoles and leaves slots past the returned count
// untouched. When more characters qualify than fit, list order decides who gets in, not nearness.
int NewAIUtility::GetAllInViewRoles(Role* self, float maxDistance, std::span<engine::Ref<Role>> inViewRoles) {
    const GameResMng* res = Main::Instance ? Main::Instance->gameResMng.get() : nullptr;
    if (!self || !res) {
        return 0;
    }
    size_t count = 0;
    for (const engine::Ref<Role>& ref : res->aliveRoles) {
        if (count >= inViewRoles.size()) {
            break;
        }
        Role* role = ref.get();
        float distance = 0;
        // NormalRoleEnabled must come first: it refuses null before NavPosition reads the role.
        if (NormalRoleEnabled(role, self) &&
            IsPointInRoleView(self, NavPosition(role), maxDistance, distance)) {
            inViewRoles[count++] = role;
        }
    }
    return static_cast<int>(count);
}

bool NewAIUtility::HasInViewRole(Role* self, float maxDistance) {
    // One slot is enough, because the search stops once the span is full.
    std::array<engine::Ref<Role>, 1> one;
    return GetAllInViewRoles(self, maxDistance, one) > 0;
}

// Reads the list and count stored in the controller, so it reflects the moment they were filled
// and makes no new search.
Role* NewAIUtility::FindNearestInViewRole(Role* self, float& minDistance) {
    minDistance = kNoDistance;
    if (!self || !self->rAI) {
        return nullptr;
    }
    const RoleAIVariables& variables = self->rAI->aiVariables;
    return FindNearestInViewRole(self, variables.inViewRoles, variables.inViewRoleCount, minDistance);
}

Role* NewAIUtility::FindNearestInViewRole(Role* self, std::span<const engine::Ref<Role>> roles, int count,
                                          float& minDistance) {
    minDistance = kNoDistance;
    if (!self) {
        return nullptr;
    }
    Role* nearest = nullptr;
    // A negative count becomes 0 before the cast; cast directly, -1 would turn into a huge
    // unsigned value and leave only the span's size as a limit.
    const size_t n = std::min(roles.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n && roles[i]; ++i) {
        const float distance = GetRoleNavDistance(NavPosition(self), NavPosition(roles[i].get()));
        // Strictly less, so of two equally near characters the earlier one in the list is kept.
        if (distance < minDistance) {
            minDistance = distance;
            nearest = roles[i].get();
        }
    }
    return nearest;
}

// Emptying the buffer first drops references left by an earlier search. It holds kNearestRoleCount
// characters, so the result is the nearest of those gathered.
Role* NewAIUtility::FindNearestInViewRole(Role* self, float maxDistance, float& minDistance) {
    tempFindNearestRoles.fill(nullptr);
    const int count = GetAllInViewRoles(self, maxDistance, tempFindNearestRoles);
    return FindNearestInViewRole(self, tempFindNearestRoles, count, minDistance);
}

// A character without a valid point is passed over even when nearest, so the answer can be farther
// away than the one FindNearestInViewRole gives for the same list.
Role* NewAIUtility::FindNearestAtkTargetRole(Role* self, float& minDistance, engine::NavMeshHit& hit) {
    minDistance = kNoDistance;
    hit = engine::NavMeshHit{};
    if (!self || !self->rAI) {
        return nullptr;
    }
    const RoleAIVariables& variables = self->rAI->aiVariables;
    const size_t n =
        std::min(variables.inViewRoles.size(), static_cast<size_t>(std::max(variables.inViewRoleCount, 0)));
    Role* nearest = nullptr;
    for (size_t i = 0; i < n && variables.inViewRoles[i]; ++i) {
        Role* role = variables.inViewRoles[i].get();
        // A fighter given up on is left alone for a while, but the user is never spared.
        if (role == variables.notWantTraceRole.get() && !role->realControll) {
            continue;
        }
        // Each candidate gets its own hit, copied out only when it wins, so hit and minDistance
        // describe the returned character.
        engine::NavMeshHit roleHit;
        if (!IsTargetPointValid(NavPosition(role), roleHit)) {
            continue;
        }
        const float distance = GetRoleNavDistance(NavPosition(self), NavPosition(role));
        if (distance < minDistance) {
            minDistance = distance;
            nearest = role;
            hit = roleHit;
        }
    }
    return nearest;
}

// The shared buffer limits the search to kEatItemColliderCount colliders, however many are in
// range. A collider may sit below its item's object, hence the lookup through the parents; those
// without a BaseItem are dropped.
int NewAIUtility::FindAllCanEatItems(Role* self, float maxDistance, std::span<engine::Ref<BaseItem>> items) {
    const WeaponsDatabase* weapons = NewAIUtility::CurrentWeapons();
    if (!self || !weapons || items.empty()) {
        return 0;
    }
    const int found = engine::Physics::OverlapSphereNonAlloc(NewAIUtility::RootPosition(self), maxDistance,
                                                             tempFindEatItems, weapons->itemMask);
    size_t count = 0;
    for (int i = 0; i < found && count < items.size(); ++i) {
        BaseItem* item =
            tempFindEatItems[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<BaseItem>();
        engine::NavMeshHit hit;
        if (item && IsTargetPointValid(item->transform()->position(), hit)) {
            items[count++] = item;
        }
    }
    return static_cast<int>(count);
}

// Validity is tested again because the list may be older than this call. Unlike in the search for
// characters, an empty slot is skipped and does not end the loop.
BaseItem* NewAIUtility::FindNearestCanEatItem(Role* self, std::span<const engine::Ref<BaseItem>> items,
                                              int count, engine::NavMeshHit& hit) {
    hit = engine::NavMeshHit{};
    if (!self) {
        return nullptr;
    }
    BaseItem* nearest = nullptr;
    float minDistance = kNoDistance;
    const size_t n = std::min(items.size(), static_cast<size_t>(std::max(count, 0)));
    for (size_t i = 0; i < n; ++i) {
        BaseItem* item = items[i].get();
        engine::NavMeshHit itemHit;
        if (!item || !IsTargetPointValid(item->transform()->position(), itemHit)) {
            continue;
        }
        const float distance = GetRoleNavDistance(NavPosition(self), item->transform()->position());
        if (distance < minDistance) {
            minDistance = distance;
            nearest = item;
            hit = itemHit;
        }
    }
    return nearest;
}

// Distinct walls are gathered first, then each is asked for a point. A wall that yields none still
// uses one of the kMaxHideWalls places, so ten failing walls give 0 even if an eleventh is in
// range.
int NewAIUtility::GetAllCanHidePoint(Role* self, Role* target, std::span<HidePointData> points) {
    const WeaponsDatabase* weapons = NewAIUtility::CurrentWeapons();
    if (!self || !target || !weapons || points.empty()) {
        return 0;
    }
    const int found =
        engine::Physics::OverlapSphereNonAlloc(NewAIUtility::RootPosition(self), AIConst::NormalViewDistance,
                                               tempHidePointsColliders, weapons->wallMask);
    // A wall is met through each of its pieces: each wall is tried once.
    std::array<WallPathHolder*, kMaxHideWalls> walls{};
    size_t wallCount = 0;
    for (int i = 0; i < found && wallCount < walls.size(); ++i) {
        WallPathHolder* holder = HidingWallOf(tempHidePointsColliders[static_cast<size_t>(i)]);
        if (holder &&
            std::find(walls.begin(), walls.begin() + wallCount, holder) == walls.begin() + wallCount) {
            walls[wallCount++] = holder;
        }
    }
    size_t count = 0;
    for (size_t i = 0; i < wallCount && count < points.size(); ++i) {
        HidePointData data;
        if (GetHidePoint(walls[i], self, target, data)) {
            points[count++] = data;
        }
    }
    return static_cast<int>(count);
}

// The point lies on the far side from self, and CanBeHidePoint then tests whether that side is
// also hidden from target. With target at x = 0 and the centre at 10, self at 4 gets a point
// beyond 10, which passes; self at 14 gets one before 10, which fails. data is already filled when
// that last check fails, so it counts only on true.
bool NewAIUtility::GetHidePoint(WallPathHolder* holder, Role* self, Role* target, HidePointData& data) {
    data = HidePointData{};
    if (!HolderUsable(holder) || !self || !target || !holder->pathPointParent) {
        return false;
    }
    engine::NavMeshHit hit;
    if (!IsTargetPointValid(holder->GetHidePoint(NewAIUtility::RootPosition(self)), hit)) {
        return false;
    }
    const MapManager* map = NewAIUtility::CurrentMap();
    data.tag = false;
    data.nearEdge = map && map->IsPointNearEdge(hit.position, 0);
    data.navRadius = holder->navRoundRadius;
    // The mesh position is stored, not the wall's raw point, so the check below measures a place
    // that can be walked to.
    data.point = hit.position;
    data.center = holder->pathPointParent->position();
    data.holder = holder;
    return CanBeHidePoint(self, target, kChooseHideDot, data);
}

// Compares the directions to the centre from target and from the point. Target at x = 0, centre at
// 10 and point at 12 give +1 and -1, a product of -1, which passes -0.7; a point square to the
// side gives 0 and fails. A limit of -0.7 allows about 45 degrees either way from straight behind.
// Self must also be strictly nearer to the centre than target.
bool NewAIUtility::CanBeHidePoint(Role* self, Role* target, float dotMax, const HidePointData& data) {
    if (!HolderUsable(data.holder.get()) || !self || !target) {
        return false;
    }
    const glm::vec3 fromTarget = data.center - NewAIUtility::RootPosition(target);
    const glm::vec3 fromSelf = data.center - NewAIUtility::RootPosition(self);
    const glm::vec3 fromPoint = Framework::MathUtil::Normalize(data.center - data.point);
    const glm::vec3 targetDir = Framework::MathUtil::Normalize(fromTarget);
    // A point at the wall's centre, or a target standing on it, leaves no side of the wall hidden.
    if (fromPoint == glm::vec3(0.0f) || targetDir == glm::vec3(0.0f)) {
        return false;
    }
    return glm::length(fromSelf) < glm::length(fromTarget) && glm::dot(targetDir, fromPoint) <= dotMax;
}

// dirs is written only on true; on false it keeps its old content.
bool NewAIUtility::GetAllLeaveEdgeDirs(Role* self, float maxDistance, std::span<glm::vec3> dirs) {
    const MapManager* map = NewAIUtility::CurrentMap();
    if (!self || !map) {
        return false;
    }
    const glm::vec3 root = NewAIUtility::RootPosition(self);
    float distance = kNoDistance;
    const glm::vec3 edgePoint = map->GetNearestEdgePoint(root, distance);
    if (distance > maxDistance) {
        return false;
    }
    // Points from the edge to the character: root at x = 8 and edge at x = 10 give (-1, 0, 0), and
    // the fan spreads around that. Heights are dropped so the direction stays level.
    glm::vec3 inward = Framework::MathUtil::Normalize(Flat(root - edgePoint));
    // Standing right on the edge gives no way from it: inward is then towards the arena's centre.
    if (inward == glm::vec3(0.0f) && map->centerPoint) {
        inward = Framework::MathUtil::Normalize(Flat(map->centerPoint->position() - root));
    }
    if (inward == glm::vec3(0.0f)) {
        return false;
    }
    Framework::PosUtility::GetCircleAroundDir(inward, kLeaveEdgeAngle, dirs,
                                              Framework::AroundPointSortType::Split);
    return true;
}

} // namespace Zor
