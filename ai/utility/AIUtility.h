#pragma once

#include "ai/controller/AIMoveDestinationData.h"

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class NavMeshAgent;
} // namespace engine

namespace StaticData {
class SDAIWeapon;
}

namespace Zor {

class BaseItem;
class Role;

// Orders characters by the distance the last sorting query wrote into their controllers.
struct RoleDistanceCompare {
    // 1 when x is farther than y, -1 when nearer, 0 when equal; one without a controller is farthest.
    int Compare(Role* x, Role* y) const;
    // Strict ordering for sorted containers: x nearer than y.
    bool operator()(Role* x, Role* y) const { return Compare(x, y) < 0; }
};

// The spatial queries of the animals' AI and the older tree tasks: who is near, nearest, attacking or
// attackable at the edge; where to walk to attack, hide, leave an edge or an obstacle; whether a wall or
// a navigation path lies between two points. Every character's AI radius is 1.5.
class AIUtility {
public:
    static constexpr int kObstacleColliderCount = 80;
    static constexpr int kFindItemCount = 30;
    static constexpr int kShrinkPathPointCount = 12;

    // Present, alive, inside, not self, able to stand and not absorbed.
    static bool NormalRoleEnabled(Role* role, Role* self);
    // False only when the agent is active on the mesh, the point is inside the arena and the agent finds
    // a complete path to it, written to path. A failed precondition leaves path untouched.
    static bool IsPathInvalid(const glm::vec3& targetPoint, engine::NavMeshAgent* agent,
                              engine::NavMeshPath& path);
    // An unrotated box of half extents 1 swept from point along dir over distance meets a wall.
    static bool HasObstacle(const glm::vec3& point, const glm::vec3& dir, float distance);

    // The nearest enabled character by straight distance that self can reach by a complete path; null
    // when none or when it lies beyond maxDistance. path holds the last path computed.
    static Role* FindNearestEnabledRole(Role* self, std::span<const engine::Ref<Role>> allRoles,
                                        float maxDistance, engine::NavMeshPath& path);
    // The nearest enabled character by straight distance within maxDistance; null when none.
    static Role* FindNearestEnabledRole(Role* self, std::span<const engine::Ref<Role>> allRoles,
                                        float maxDistance);
    // The enabled characters at most radius away (flat), in list order.
    static std::vector<engine::Ref<Role>> FindAllRoleByRadius(Role* self,
                                                              std::span<const engine::Ref<Role>> allRoles,
                                                              float radius);
    // The living characters whose controller attacks self, in list order.
    static std::vector<engine::Ref<Role>> FindAtkTargetRoles(Role* self,
                                                             std::span<const engine::Ref<Role>> allRoles);
    // The first target, seen without a wall and reachable, that stands nearer an edge than self.
    static Role* FindEdgeAtkRole(Role* self, std::span<const engine::Ref<Role>> targets,
                                 engine::NavMeshPath& path);
    // The chance of swapping originTarget for curTarget: higher the more distance the swap gains.
    static float GetChangeTargetRolePercent(Role* originTarget, Role* curTarget, Role* self);
    // The enabled character nearest on the flat (the first of equals); null when none.
    static Role* FindNearestRole(Role* self, std::span<const engine::Ref<Role>> allRoles);
    // The living others within enemyFindRadius, nearest first, after writing each one's distance into
    // its controller's tempDistance; of two at the same distance the first is kept.
    static std::vector<Role*> SortOtherRolesByDistance(std::span<const engine::Ref<Role>> allRoles, Role* self,
                                                       float enemyFindRadius);
    // The first of SortOtherRolesByDistance; whether there was one.
    static bool FindTargetRole(std::span<const engine::Ref<Role>> allRoles, Role* self, float targetFindRadius,
                               Role*& target);

    // An attack point around target at angleOffset from self's bearing, clamped between the radii,
    // without a wall to the target and reachable; null when not.
    static std::unique_ptr<AIMoveDestinationData> GetRoleTargetPath(Role* self, Role* target, float minRadius,
                                                                    float maxRadius, float angleOffset);
    // The first attack point with a path over a fan of angleSplitCount angles within maxOffsetAngle.
    static std::unique_ptr<AIMoveDestinationData> GetRoleRangeTargetDes(Role* self, Role* target,
                                                                        float minRaidus, float maxRaidus,
                                                                        float maxOffsetAngle,
                                                                        float angleSplitCount);
    // The first direction of the fan around originDir free of walls whose point distance ahead is
    // reachable; zero when none. path holds the last path computed.
    static glm::vec3 FindRoleOffsetDir(Role* self, const glm::vec3& originDir, float distance, float totalAngle,
                                       float splitCount, engine::NavMeshPath& path);
    // originDir when its point distance ahead is reachable, else the first reachable direction of the
    // fan; zero when none.
    static glm::vec3 GetLeaveFromObsDir(Role* self, const glm::vec3& originDir, float distance,
                                        float totalAngle, float splitCount);
    // A point beside self, free of walls, that target can walk to; zero when none.
    static glm::vec3 GetRoleNearPoint(Role* self, Role* target, const glm::vec3& originDir, float distance,
                                      float totalAngle, float splitCount, engine::NavMeshPath& path);
    // The way off the edge, reachable and free of walls, that leads farthest from target; the edge normal
    // without a target; zero when none.
    static glm::vec3 FindLeaveEdgeDir(Role* self, Role* target, const glm::vec3& roleEdgePoint,
                                      const glm::vec3& roleEdgeNormal);
    // The walls around self nearer to self than to target.
    static void GetAllCanHideObstacles(Role* self, Role* target, float radius,
                                       std::vector<engine::Ref<engine::GameObject>>& result);
    // The first point behind one of the obstacles, seen from target, that self can walk to (a partial
    // path will do).
    static bool GetCanHidePosition(Role* self, Role* target,
                                   std::span<const engine::Ref<engine::GameObject>> obstacles,
                                   glm::vec3& position, engine::NavMeshPath& path);
    // The first pick-up within radius that self can walk to (a partial path will do); null when none.
    static BaseItem* GetNearestCanEatItem(Role* self, float radius, engine::NavMeshPath& path);
    // A complete path into the shrinking circle of the centre and final radius, to the first reachable of
    // its centre and a ring at half the radius, nearest first; an empty path when none.
    static void GetInShrinkPath(Role* self, const glm::vec3& center, float radius, engine::NavMeshPath& path);
    // The AI weapon row of the held weapon, or the "Null" row without one.
    static const StaticData::SDAIWeapon* GetAIWeapon(Role* self);
    static float GetOtherRoleRadiusDistance(Role* self, float distance);

    // Shared buffers, used only inside one call.
    static inline std::array<engine::Collider*, kObstacleColliderCount> obstacleColliders{};
    static inline std::array<engine::Collider*, kFindItemCount> tempFindItems{};
    static inline std::vector<glm::vec3> tempShrinkPathList{};

private:
    // tempShrinkPathList: the circle's centre and a ring of points at half its radius, nearest to from
    // first.
    static void FillShrinkPoints(const glm::vec3& from, const glm::vec3& center, float radius);
};

} // namespace Zor
