/*
 * Answers the spatial questions of the character AI: whom to go for, where to stand or hide, and
 * which way leads off an edge or into the coming circle. Candidates come from a list of
 * characters, a fan of bearings, a ring of points or a physics overlap, and are put through tests
 * for state, obstacles and a path on the navigation mesh. Paths found on the way go back through
 * the caller's path object or inside the destination. The scratch path, the overlap buffers, the
 * shrink points and the distance kept in the controllers are shared, so a later call overwrites
 * them.
 */
#include "ai/utility/AIUtility.h"

#include "ai/controller/RoleAI.h"
#include "ai/controller/RoleAIAction.h"
#include "ai/utility/NewAIUtility.h"
#include "data/static/SDAIWeapon.h"
#include "data/static/SDConstant.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

namespace Zor {

namespace {

using Framework::MathUtil;
using Framework::PosUtility;

// The axis of the turns below; turning about it leaves heights as they are.
constexpr glm::vec3 kUp{0, 1, 0};
// Serves both as the starting best of a nearest search and as a range without limit.
constexpr float kNoDistance = std::numeric_limits<float>::max();
// The AI radius of every character.
constexpr float kRoleRadius = RoleAI::kRoleRadius;
// How far behind an obstacle, seen from the one hidden from, the hiding point lies.
constexpr float kHideBehindDistance = 1.5f;
// How far into the arena the first step off an edge leads.
constexpr float kLeaveEdgeStep = 1.5f;
// The turns, in degrees, tried off an edge about the way straight inward.
constexpr float kLeaveEdgeAngles[] = {-60, -40, -20, 0, 20, 40};
// A pick-up search needs the mesh within this distance of the searcher.
constexpr float kEatItemMeshDistance = 1.0f;
// The most directions one fan tries, whatever the caller's count: a count of infinity ends too.
constexpr int kMaxFanCount = 360;
// The shrink destinations lie on a ring at this share of the coming circle's radius, around its centre.
constexpr float kShrinkRingShare = 0.5f;

// Drops the height, so that lengths and directions taken from the result are those on the ground
// plane.
glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}

// One infinite or NaN component is enough to refuse the vector, before it reaches a path query or
// a normalisation.
bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A unit direction, or zero for one too short or not finite to lead anywhere.
glm::vec3 UnitOrZero(const glm::vec3& v) {
    return IsFinite(v) ? MathUtil::Normalize(v) : glm::vec3(0.0f);
}

// Null as soon as one link is missing. Both path tests take a null agent as a failure, so callers
// can pass the result on unchecked.
engine::NavMeshAgent* AgentOf(const Role* role) {
    return role && role->rAI ? role->rAI->navAgent.get() : nullptr;
}

// A path that leads nowhere, as a path object made afresh; its storage is kept for the next query.
void ResetPath(engine::NavMeshPath& path) {
    path.ClearCorners();
    path.status = engine::NavMeshPathStatus::PathInvalid;
}

// Path tests that keep no path of their own share this one; the game asks from the main thread only.
engine::NavMeshPath& ScratchPath() {
    // The content lasts only until the next borrower runs a query, so a function that uses it must
    // not hand it to its own caller.
    static engine::NavMeshPath path;
    return path;
}

// The agent finds a path there, complete or ending as near as it can get.
bool FindsAnyPath(engine::NavMeshAgent* agent, const glm::vec3& point, engine::NavMeshPath& path) {
    // Looser than IsPathInvalid: it asks neither for a point inside the arena nor for a complete
    // path.
    return agent && IsFinite(point) && agent->CalculatePath(point, path);
}

// How many directions a fan of the caller's float count tries: every k = 0, 1, ... below it.
int FanCount(float splitCount) {
    // Written as a negated comparison so that NaN ends here too, along with zero and negative
    // counts.
    if (!(splitCount > 0)) {
        return 0;
    }
    // The limit is applied while the value is still a float, since converting infinity to int is
    // undefined. A count of 2.5 gives 3 directions, one of 1000 gives 360.
    return static_cast<int>(std::min(std::ceil(splitCount), static_cast<float>(kMaxFanCount)));
}

// The turn of the k-th fan direction: +step, -step, +2 step, -2 step, ...
float FanAngle(int k, float step) {
    // The integer division pairs the indices: with a step of 30, k = 0 to 3 gives 30, -30, 60,
    // -60. The unturned direction is not part of the fan, so a caller that wants it has to test it
    // separately.
    const float turn = step * static_cast<float>(k / 2 + 1);
    return k % 2 == 0 ? turn : -turn;
}

// The k-th direction of the fan around originDir, as a unit direction.
glm::vec3 FanDir(const glm::vec3& originDir, int k, float step) {
    // Normalised after the turn, so that multiplying by a distance leads exactly that far,
    // whatever length originDir had.
    return UnitOrZero(PosUtility::RotateDir(originDir, kUp, FanAngle(k, step)));
}

// The height a ranged character shoots from: its muzzle, or its root without one.
float ShotHeight(const Role* self) {
    // self is read without a check here; callers must have ruled out null.
    const RoleWeapon* holder = self->rWeapon.get();
    const Weapon* weapon = holder ? holder->GetCurWeapon() : nullptr;
    return weapon && weapon->bulletInitPos ? holder->GetCurBulletInitPos().y : NewAIUtility::RootPosition(self).y;
}

// The first float of a designer constant; 0, after one warning, when the table lacks it.
float ConstantOrZero(const char* key, bool& warned) {
    // The flag belongs to the caller, one for each key, so that a missing first key does not
    // silence the warning about a second one.
    const std::optional<float> value = StaticData::SDConstant::GetFloat(key);
    if (!value && !warned) {
        warned = true;
        engine::Log::Warning(std::string("SDConstant has no ") + key + "; the AI takes 0");
    }
    return value.value_or(0.0f);
}

// The enabled character nearest to self by measure, at most maxDistance away, that accept takes; the
// first of equals. accept is asked only of one nearer than the best so far.
template <class Measure, class Accept>
Role* NearestEnabled(Role* self, std::span<const engine::Ref<Role>> allRoles, float maxDistance,
                     Measure measure, Accept accept) {
    if (!self) {
        return nullptr;
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    Role* nearest = nullptr;
    float nearestDistance = kNoDistance;
    for (const engine::Ref<Role>& ref : allRoles) {
        Role* role = ref.get();
        if (!AIUtility::NormalRoleEnabled(role, self)) {
            continue;
        }
        const float distance = measure(origin, NewAIUtility::RootPosition(role));
        // The cheap distance tests come before accept, which may cost a path query. With distances
        // 5, 3 and 4, all within range, accept is asked about 5 and 3 and, if it takes both, not
        // about 4. If it turns down the 3, the best stays 5 and the 4 is asked about next.
        if (distance < nearestDistance && distance <= maxDistance && accept(role)) {
            nearest = role;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool AcceptAny(Role*) {
    return true;
}

} // namespace

// Reads the distances SortOtherRolesByDistance wrote into the controllers, so the order holds only
// for the character that was sorted around last. A result of 0 means equal distance, not the same
// character.
int RoleDistanceCompare::Compare(Role* x, Role* y) const {
    // A character without a controller has no distance written: it sorts behind every one that has.
    const float dx = x && x->rAI ? x->rAI->tempDistance : kNoDistance;
    const float dy = y && y->rAI ? y->rAI->tempDistance : kNoDistance;
    return dx > dy ? 1 : (dx < dy ? -1 : 0);
}

// A null role is refused before its flags are read. self may be null, in which case only the flags
// decide.
bool AIUtility::NormalRoleEnabled(Role* role, Role* self) {
    return role && role != self && !role->IsDead && !role->IsOutside && !role->neverOnGround &&
           !role->absorped;
}

// Answers true whenever the point cannot be judged: no agent, an agent off the mesh, or a point
// that is not finite. These early exits and the one for a point outside the arena leave path
// untouched, so a caller that reuses a path must reset it to avoid reading old corners.
bool AIUtility::IsPathInvalid(const glm::vec3& targetPoint, engine::NavMeshAgent* agent,
                              engine::NavMeshPath& path) {
    if (!agent || !agent->isOnNavMesh() || !IsFinite(targetPoint)) {
        return true;
    }
    const MapManager* map = NewAIUtility::CurrentMap();
    // Without a map there are no bounds to test, and the mesh alone decides.
    if (map && map->IsPointOutside(targetPoint, 0)) {
        return true;
    }
    // The verdict is read from the status, so a path that stops short of the point counts as
    // invalid.
    agent->CalculatePath(targetPoint, path);
    return path.status != engine::NavMeshPathStatus::PathComplete;
}

bool AIUtility::HasObstacle(const glm::vec3& point, const glm::vec3& dir, float distance) {
    return NewAIUtility::HasObstacleThroughDir(point, dir, distance);
}

Role* AIUtility::FindNearestEnabledRole(Role* self, std::span<const engine::Ref<Role>> allRoles,
                                        float maxDistance, engine::NavMeshPath& path) {
    // Reset up front, so that a search in which nobody is near enough to be asked about still
    // leaves a path that leads nowhere.
    ResetPath(path);
    engine::NavMeshAgent* agent = AgentOf(self);
    // One beyond maxDistance can never be the answer: no path is computed for it.
    return NearestEnabled(self, allRoles, maxDistance, NewAIUtility::GetRolePointDistance,
                          [&](Role* role) { return !IsPathInvalid(Flat(NewAIUtility::RootPosition(role)), agent, path); });
}

// Reachability is not asked here, so the character returned may stand where self cannot walk.
Role* AIUtility::FindNearestEnabledRole(Role* self, std::span<const engine::Ref<Role>> allRoles,
                                        float maxDistance) {
    return NearestEnabled(self, allRoles, maxDistance, NewAIUtility::GetRolePointDistance, AcceptAny);
}

// Keeps the order of allRoles rather than sorting by distance; a character at exactly radius is
// included.
std::vector<engine::Ref<Role>>
AIUtility::FindAllRoleByRadius(Role* self, std::span<const engine::Ref<Role>> allRoles, float radius) {
    std::vector<engine::Ref<Role>> found;
    if (!self) {
        return found;
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    for (const engine::Ref<Role>& ref : allRoles) {
        Role* role = ref.get();
        if (NormalRoleEnabled(role, self) &&
            NewAIUtility::GetRolePlaneDistance(origin, NewAIUtility::RootPosition(role)) <= radius) {
            found.emplace_back(role);
        }
    }
    return found;
}

// Finds the characters that are attacking self: their controller has self as its target and is in
// the attack action. One without a controller is therefore never listed. Of the conditions in
// NormalRoleEnabled only death and being self are asked.
std::vector<engine::Ref<Role>> AIUtility::FindAtkTargetRoles(Role* self,
                                                             std::span<const engine::Ref<Role>> allRoles) {
    std::vector<engine::Ref<Role>> found;
    if (!self) {
        return found;
    }
    for (const engine::Ref<Role>& ref : allRoles) {
        Role* role = ref.get();
        const RoleAI* ai = role ? role->rAI.get() : nullptr;
        if (ai && role != self && !role->IsDead && ai->targetRole.get() == self &&
            ai->aiAction == RoleAIAction::Attack) {
            found.emplace_back(role);
        }
    }
    return found;
}

// Takes the first target in list order, not the nearest, that stands closer to the arena's edge
// than self does, with a clear line between the two and a complete path to it. Needs a map, since
// the edge distances come from there.
Role* AIUtility::FindEdgeAtkRole(Role* self, std::span<const engine::Ref<Role>> targets,
                                 engine::NavMeshPath& path) {
    ResetPath(path);
    const MapManager* map = NewAIUtility::CurrentMap();
    if (!self || !map) {
        return nullptr;
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const float ownEdgeDistance = map->GetMinEdgeDistance(origin);
    engine::NavMeshAgent* agent = AgentOf(self);
    for (const engine::Ref<Role>& ref : targets) {
        Role* target = ref.get();
        if (!target) {
            continue;
        }
        const glm::vec3 position = NewAIUtility::RootPosition(target);
        const glm::vec3 toSelf = Flat(origin - position);
        // The line is cast from the target towards self over their distance on the ground plane.
        // It comes first, so a blocked target costs no path query.
        if (HasObstacle(position, toSelf, glm::length(toSelf)) ||
            IsPathInvalid(Flat(position), agent, path)) {
            continue;
        }
        // Strictly closer: with self 4 from the edge, a target at 3 is taken and one at 4 is
        // passed over. The path was computed for this very target just above, so it fits the one
        // returned.
        if (map->GetMinEdgeDistance(position) < ownEdgeDistance) {
            return target;
        }
    }
    return nullptr;
}

// A base value plus the distance gained by the change, times a ratio. With a base of 10 and a
// ratio of 2, an original target 8 away and a current one 5 away give 10 + 3 * 2 = 16. A farther
// current target lowers the value, and the result is not limited to any range.
float AIUtility::GetChangeTargetRolePercent(Role* originTarget, Role* curTarget, Role* self) {
    if (!originTarget || !curTarget || !self) {
        return 0;
    }
    static bool percentWarned = false;
    static bool ratioWarned = false;
    const float percent = ConstantOrZero("AIChangeTargetPercent", percentWarned);
    const float ratio = ConstantOrZero("AIChangeTargetDisRatio", ratioWarned);
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const float gained = NewAIUtility::GetRolePointDistance(origin, NewAIUtility::RootPosition(originTarget)) -
                         NewAIUtility::GetRolePointDistance(origin, NewAIUtility::RootPosition(curTarget));
    return percent + gained * ratio;
}

// Unlike the overloads of FindNearestEnabledRole this has no range limit and measures by plane
// distance.
Role* AIUtility::FindNearestRole(Role* self, std::span<const engine::Ref<Role>> allRoles) {
    return NearestEnabled(self, allRoles, kNoDistance, NewAIUtility::GetRolePlaneDistance, AcceptAny);
}

// Builds the list by inserting each character at its place, nearest first. The distance is also
// left behind in each controller, where RoleDistanceCompare reads it.
std::vector<Role*> AIUtility::SortOtherRolesByDistance(std::span<const engine::Ref<Role>> allRoles,
                                                       Role* self, float enemyFindRadius) {
    std::vector<Role*> sorted;
    if (!self) {
        return sorted;
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const RoleDistanceCompare nearer;
    for (const engine::Ref<Role>& ref : allRoles) {
        Role* role = ref.get();
        // The distance is kept in the controller: one without a controller cannot be ordered.
        if (!role || role == self || role->IsDead || !role->rAI) {
            continue;
        }
        const float distance = NewAIUtility::GetRolePointDistance(origin, NewAIUtility::RootPosition(role));
        if (distance > enemyFindRadius) {
            continue;
        }
        // Must be written before the search below, which compares by this field; otherwise the
        // character would be placed by the distance of an earlier call.
        role->rAI->tempDistance = distance;
        const auto place = std::lower_bound(sorted.begin(), sorted.end(), role, nearer);
        // A character at the same distance as one already listed is left out, so distances 5, 3, 5
        // give a list of two. This also drops a character that occurs twice in allRoles.
        if (place == sorted.end() || nearer.Compare(*place, role) != 0) {
            sorted.insert(place, role);
        }
    }
    return sorted;
}

// target is overwritten in either case, with null when nobody is within the radius.
bool AIUtility::FindTargetRole(std::span<const engine::Ref<Role>> allRoles, Role* self,
                               float targetFindRadius, Role*& target) {
    const std::vector<Role*> sorted = SortOtherRolesByDistance(allRoles, self, targetFindRadius);
    target = sorted.empty() ? nullptr : sorted.front();
    return target != nullptr;
}

// Keeps self's bearing from the target, turned by angleOffset, and moves the point along it only
// as far as needed to get into the band between the radii. Null means that this bearing does not
// work, and the caller may try another.
std::unique_ptr<AIMoveDestinationData> AIUtility::GetRoleTargetPath(Role* self, Role* target, float minRadius,
                                                                    float maxRadius, float angleOffset) {
    if (!self || !target) {
        return nullptr;
    }
    const glm::vec3 targetPoint = Flat(NewAIUtility::RootPosition(target));
    glm::vec3 point = PosUtility::RotatePoint(Flat(NewAIUtility::RootPosition(self)), targetPoint, kUp, angleOffset);
    const glm::vec3 dir = UnitOrZero(point - targetPoint);
    // Standing on the target gives no bearing to keep.
    if (dir == glm::vec3(0.0f)) {
        return nullptr;
    }
    const float distance = glm::length(point - targetPoint);
    // The radii count from body to body, so both characters' own radii are added. With a character
    // radius of 0.5 and radii 1 and 3, the band runs from 2 to 4: a point 6 away is pulled in to
    // 4, one 3 away stays.
    const float lowerBound = kRoleRadius + kRoleRadius + minRadius;
    const float upperBound = kRoleRadius + kRoleRadius + maxRadius;
    if (distance < lowerBound) {
        point = targetPoint + dir * lowerBound;
    } else if (distance > upperBound) {
        point = targetPoint + dir * upperBound;
    }
    // The test runs from the new point back to the target at the height of the shot, because it is
    // the shot that has to get through.
    const glm::vec3 shotFrom{point.x, ShotHeight(self), point.z};
    if (HasObstacle(shotFrom, -dir, glm::length(point - targetPoint))) {
        return nullptr;
    }
    // The path is computed straight into the destination, which owns it; on failure both are
    // dropped together.
    auto destination = std::make_unique<AIMoveDestinationData>();
    if (IsPathInvalid(point, AgentOf(self), destination->path)) {
        return nullptr;
    }
    destination->targetRole = target;
    destination->targetPosition = point;
    return destination;
}

std::unique_ptr<AIMoveDestinationData> AIUtility::GetRoleRangeTargetDes(Role* self, Role* target,
                                                                        float minRaidus, float maxRaidus,
                                                                        float maxOffsetAngle,
                                                                        float angleSplitCount) {
    if (!self || !target || !self->rWeapon) {
        return nullptr;
    }
    // The unturned bearing goes first, as the fan below does not contain it.
    if (auto straight = GetRoleTargetPath(self, target, minRaidus, maxRaidus, 0)) {
        return straight;
    }
    // A single split has no step between its angles: only the straight bearing is tried.
    if (!(angleSplitCount > 1)) {
        return nullptr;
    }
    // With 360 degrees and 9 splits the step is 360 / 8 = 45, and the turns are 45, -45, 90, -90
    // and so on up to 180, -180, 225. The first that works is returned, so small turns win over
    // large ones.
    const float step = maxOffsetAngle / (angleSplitCount - 1);
    const int count = FanCount(angleSplitCount);
    for (int k = 0; k < count; ++k) {
        if (auto turned = GetRoleTargetPath(self, target, minRaidus, maxRaidus, FanAngle(k, step))) {
            return turned;
        }
    }
    return nullptr;
}

// Returns the first unit direction of the fan that is free of obstacles over the distance and ends
// at a reachable point, with path leading there. originDir itself is not among those tried: 360
// degrees in 12 splits start at 30 and -30. Zero means none was found; callers should go by the
// direction, not by the path.
glm::vec3 AIUtility::FindRoleOffsetDir(Role* self, const glm::vec3& originDir, float distance,
                                       float totalAngle, float splitCount, engine::NavMeshPath& path) {
    ResetPath(path);
    const int count = FanCount(splitCount);
    // An empty fan has to leave here, before the division by splitCount below.
    if (!self || UnitOrZero(originDir) == glm::vec3(0.0f) || count == 0) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    engine::NavMeshAgent* agent = AgentOf(self);
    const float step = totalAngle / splitCount;
    for (int k = 0; k < count; ++k) {
        const glm::vec3 dir = FanDir(originDir, k, step);
        if (HasObstacle(origin, dir, distance)) {
            continue;
        }
        // IsPathInvalid can return without touching path, so what the previous direction left in
        // it is cleared first.
        ResetPath(path);
        if (!IsPathInvalid(Flat(origin + dir * distance), agent, path)) {
            return dir;
        }
    }
    return glm::vec3(0.0f);
}

// Tests only whether the end point can be reached, not whether a wall stands in between. A
// direction from the fan has unit length, whereas originDir comes back unscaled.
glm::vec3 AIUtility::GetLeaveFromObsDir(Role* self, const glm::vec3& originDir, float distance,
                                        float totalAngle, float splitCount) {
    if (!self || UnitOrZero(originDir) == glm::vec3(0.0f)) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    engine::NavMeshAgent* agent = AgentOf(self);
    engine::NavMeshPath& path = ScratchPath();
    ResetPath(path);
    // The way asked for is kept as given, length and all, when it leads somewhere walkable.
    if (!IsPathInvalid(Flat(origin + originDir * distance), agent, path)) {
        return originDir;
    }
    const int count = FanCount(splitCount);
    // The count is 0 for a zero or NaN splitCount, which keeps the division away from both.
    const float step = count > 0 ? totalAngle / splitCount : 0.0f;
    for (int k = 0; k < count; ++k) {
        const glm::vec3 dir = FanDir(originDir, k, step);
        if (!IsPathInvalid(Flat(origin + dir * distance), agent, path)) {
            return dir;
        }
    }
    return glm::vec3(0.0f);
}

// self is the one whose surroundings are searched and target the one who walks there.
// GetRoleNearPosAction accordingly passes its target as self and its own character as target.
glm::vec3 AIUtility::GetRoleNearPoint(Role* self, Role* target, const glm::vec3& originDir, float distance,
                                      float totalAngle, float splitCount, engine::NavMeshPath& path) {
    ResetPath(path);
    if (!self || !AgentOf(self) || UnitOrZero(originDir) == glm::vec3(0.0f)) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const glm::vec3 lift{0.0f, origin.y, 0.0f};
    // The walker's agent decides what is reachable; self's agent is only required to exist.
    engine::NavMeshAgent* walker = AgentOf(target);
    const glm::vec3 straight = Flat(origin) + originDir * distance;
    if (!IsPathInvalid(straight, walker, path) && !HasObstacle(straight + lift, originDir, distance)) {
        return straight;
    }
    const int count = FanCount(splitCount);
    const float step = count > 0 ? totalAngle / splitCount : 0.0f;
    for (int k = 0; k < count; ++k) {
        const glm::vec3 dir = FanDir(originDir, k, step);
        const glm::vec3 beside = origin + dir * distance;
        if (!IsPathInvalid(Flat(beside), walker, path) && !HasObstacle(beside + lift, dir, distance)) {
            return beside;
        }
    }
    return glm::vec3(0.0f);
}

// Picks, among the fixed turns about the edge normal, the passable one that leads farthest from
// the target. Without a target the flattened normal is returned as it is, with no path or obstacle
// test. Zero means that no way is offered, which includes a character with realControll set.
glm::vec3 AIUtility::FindLeaveEdgeDir(Role* self, Role* target, const glm::vec3& roleEdgePoint,
                                      const glm::vec3& roleEdgeNormal) {
    const RoleAI* ai = self ? self->rAI.get() : nullptr;
    engine::NavMeshAgent* agent = AgentOf(self);
    const MapManager* map = NewAIUtility::CurrentMap();
    if (!ai || self->realControll || !agent) {
        return glm::vec3(0.0f);
    }
    if (!target) {
        return Flat(roleEdgeNormal);
    }
    if (!map) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const glm::vec3 edgePoint = Flat(roleEdgePoint);
    const glm::vec3 targetPoint = Flat(NewAIUtility::RootPosition(target));
    const float ownEdgeDistance = NewAIUtility::GetRolePlaneDistance(origin, edgePoint);
    engine::NavMeshPath& path = ScratchPath();
    glm::vec3 best(0.0f);
    // Below any real distance, so the first turn that passes is taken even if it ends right at the
    // target.
    float bestDistance = -1;
    for (const float angle : kLeaveEdgeAngles) {
        const glm::vec3 turned =
            PosUtility::RotatePoint(roleEdgePoint + roleEdgeNormal, roleEdgePoint, kUp, angle);
        // The way is taken on the ground plane: a tilted sweep would look over the walls it asks about.
        const glm::vec3 dir = UnitOrZero(Flat(turned) - edgePoint);
        if (dir == glm::vec3(0.0f)) {
            continue;
        }
        const glm::vec3 step = edgePoint + dir * kLeaveEdgeStep;
        // The step has to end farther from the edge than self already is. With self 1 away from a
        // straight edge, the turn of -60 ends only 1.5 * 0.5 = 0.75 inside and is refused, while
        // 40 ends about 1.15 inside. The negated comparison refuses NaN as well.
        if (!(map->GetMinEdgeDistance(step) > ownEdgeDistance) || IsPathInvalid(step, agent, path) ||
            HasObstacle(origin, dir, ai->edgeRadius())) {
            continue;
        }
        const float fromTarget = NewAIUtility::GetRolePlaneDistance(turned, targetPoint);
        if (fromTarget > bestDistance) {
            bestDistance = fromTarget;
            best = dir;
        }
    }
    return best;
}

// Collects the obstacles around self that are nearer to it than to the target. result is emptied
// first, even when a missing character or weapon database ends the search.
void AIUtility::GetAllCanHideObstacles(Role* self, Role* target, float radius,
                                       std::vector<engine::Ref<engine::GameObject>>& result) {
    result.clear();
    const WeaponsDatabase* weapons = NewAIUtility::CurrentWeapons();
    if (!self || !target || !weapons) {
        return;
    }
    const glm::vec3 origin = NewAIUtility::RootPosition(self);
    const glm::vec3 targetPoint = NewAIUtility::RootPosition(target);
    const int found = engine::Physics::OverlapSphereNonAlloc(origin, kRoleRadius + radius, obstacleColliders,
                                                             weapons->wallMask);
    // Only the first found entries belong to this query; the buffer is reused, and what lies
    // behind them may be from an earlier one.
    for (int i = 0; i < found; ++i) {
        engine::GameObject* object = obstacleColliders[static_cast<size_t>(i)]->gameObject();
        const glm::vec3 position = object->transform()->position();
        // An obstacle 3 from self and 7 from the target is kept, one at equal distances is not. An
        // object found through several colliders is listed once for each.
        if (glm::distance(position, origin) < glm::distance(position, targetPoint)) {
            result.emplace_back(object);
        }
    }
}

// Takes the first obstacle in list order whose far side has any path towards it, even one that
// ends short.
bool AIUtility::GetCanHidePosition(Role* self, Role* target,
                                   std::span<const engine::Ref<engine::GameObject>> obstacles,
                                   glm::vec3& position, engine::NavMeshPath& path) {
    position = glm::vec3(0.0f);
    ResetPath(path);
    if (!self || !target) {
        return false;
    }
    engine::NavMeshAgent* agent = AgentOf(self);
    const glm::vec3 targetPoint = Flat(NewAIUtility::RootPosition(target));
    for (const engine::Ref<engine::GameObject>& ref : obstacles) {
        const engine::GameObject* obstacle = ref.get();
        if (!obstacle) {
            continue;
        }
        const glm::vec3 centre = Flat(obstacle->transform()->position());
        const glm::vec3 away = UnitOrZero(centre - targetPoint);
        // A target standing on the obstacle leaves no side of it hidden.
        if (away == glm::vec3(0.0f)) {
            continue;
        }
        // With the target at x = 0 and the obstacle at x = 4 on the same line, the point lies at x
        // = 5.5, so the obstacle's centre is between the two.
        position = centre + away * kHideBehindDistance;
        if (FindsAnyPath(agent, position, path)) {
            return true;
        }
    }
    return false;
}

// Returns the first pick-up with any path in the order the overlap reports them; distances are not
// compared. The path may be partial, so a caller that needs to arrive must check its status, as
// GetRoundItemAction does.
BaseItem* AIUtility::GetNearestCanEatItem(Role* self, float radius, engine::NavMeshPath& path) {
    ResetPath(path);
    const WeaponsDatabase* weapons = NewAIUtility::CurrentWeapons();
    if (!self || !weapons) {
        return nullptr;
    }
    const glm::vec3 origin = Flat(NewAIUtility::RootPosition(self));
    engine::NavMeshHit hit;
    // Off the mesh no pick-up can be walked to: the items are not even looked at.
    if (!engine::NavMesh::SamplePosition(origin, hit, kEatItemMeshDistance, engine::NavMesh::AllAreas)) {
        return nullptr;
    }
    engine::NavMeshAgent* agent = AgentOf(self);
    const int found =
        engine::Physics::OverlapSphereNonAlloc(origin, radius, tempFindItems, weapons->itemMask);
    for (int i = 0; i < found; ++i) {
        // The collider may sit on a child object, so the item is looked for up the hierarchy.
        BaseItem* item =
            tempFindItems[static_cast<size_t>(i)]->gameObject()->GetComponentInParent<BaseItem>();
        if (item && FindsAnyPath(agent, Flat(item->transform()->position()), path)) {
            return item;
        }
    }
    // Clears what the last refused pick-up left behind, so that no item goes with no path.
    ResetPath(path);
    return nullptr;
}

// Fills the shared list with the centre and a ring around it, nearest to from first. For a centre
// at the origin, a radius of 10 and a character at z = 20, the ring lies at 5; its point at z = 5
// is 15 away and sorts before the centre at 20. A centre that is not finite leaves the list empty.
void AIUtility::FillShrinkPoints(const glm::vec3& from, const glm::vec3& center, float radius) {
    tempShrinkPathList.clear();
    if (!IsFinite(center)) {
        return;
    }
    tempShrinkPathList.push_back(center);
    const float ringRadius = radius * kShrinkRingShare;
    // With a radius of zero or one that is not finite, the centre remains the only destination.
    if (std::isfinite(ringRadius) && ringRadius > 0) {
        // The ring starts on the character's side of the centre; due north when it stands on the centre.
        glm::vec3 towards = UnitOrZero(Flat(from - center));
        if (towards == glm::vec3(0.0f)) {
            towards = {0, 0, 1};
        }
        // The centre takes one of the kShrinkPathPointCount places.
        const int ringCount = kShrinkPathPointCount - 1;
        const float step = 360.0f / static_cast<float>(ringCount);
        for (int k = 0; k < ringCount; ++k) {
            tempShrinkPathList.push_back(
                center + PosUtility::RotateDir(towards, kUp, step * static_cast<float>(k)) * ringRadius);
        }
    }
    const glm::vec3 flatFrom = Flat(from);
    std::sort(tempShrinkPathList.begin(), tempShrinkPathList.end(),
              [&flatFrom](const glm::vec3& a, const glm::vec3& b) {
                  return glm::distance(Flat(a), flatFrom) < glm::distance(Flat(b), flatFrom);
              });
}

// The answer is the path itself: complete to the nearest reachable point, or reset when there is
// none.
void AIUtility::GetInShrinkPath(Role* self, const glm::vec3& center, float radius,
                                engine::NavMeshPath& path) {
    ResetPath(path);
    if (!self) {
        return;
    }
    // Reserving the full count lets the fill run without growing the list step by step.
    tempShrinkPathList.reserve(kShrinkPathPointCount);
    FillShrinkPoints(NewAIUtility::RootPosition(self), center, radius);
    engine::NavMeshAgent* agent = AgentOf(self);
    for (const glm::vec3& point : tempShrinkPathList) {
        // The list is sorted by distance, so the first point that passes is the nearest one and
        // the search can stop.
        if (!IsPathInvalid(point, agent, path)) {
            return;
        }
    }
    ResetPath(path);
}

// Falls back to the "Null" row both for empty hands and for a weapon the table does not know. Only
// the second case is logged, and on every call.
const StaticData::SDAIWeapon* AIUtility::GetAIWeapon(Role* self) {
    const RoleWeapon* holder = self ? self->rWeapon.get() : nullptr;
    const Weapon* weapon = holder ? holder->GetCurWeapon() : nullptr;
    if (!weapon) {
        return StaticData::SDAIWeapon::GetData("Null");
    }
    if (const StaticData::SDAIWeapon* row = StaticData::SDAIWeapon::GetData(weapon->itemID)) {
        return row;
    }
    engine::Log::Warning("SDAIWeapon has no row " + weapon->itemID + "; the AI fights with it as unarmed");
    return StaticData::SDAIWeapon::GetData("Null");
}

// No radius is taken off; the distance comes back as given.
float AIUtility::GetOtherRoleRadiusDistance(Role*, float distance) {
    return distance;
}

} // namespace Zor
