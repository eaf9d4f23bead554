#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <glm/vec3.hpp>
#include <span>

namespace engine {
class Collider;
struct NavMeshHit;
} // namespace engine

namespace Zor {

class BaseItem;
class MapManager;
class Role;
class WallPathHolder;
class WeaponsDatabase;
struct HidePointData;

// The opponent AI's perception and choices, shared with the fighters: which points the AI may walk to,
// how far apart characters are for it, who is in view, the nearest attackable character, the items to
// eat, where to hide behind a wall and which way to leave an edge.
class NewAIUtility {
public:
    // How far from a point the navigation mesh may lie for the point to be walkable.
    static constexpr float kValidPointRadius = 6.0f;
    // Buffer sizes of the shared queries.
    static constexpr int kNearestRoleCount = 10;
    static constexpr int kHideColliderCount = 150;
    static constexpr int kEatItemColliderCount = 10;

    // The round's arena and weapon layers; null before the main object has them.
    static MapManager* CurrentMap();
    static const WeaponsDatabase* CurrentWeapons();
    // Where the character's body is: its current root, or its own object without one.
    static glm::vec3 RootPosition(const Role* role);

    // The AI distance between two characters at these navigation positions and heights above the
    // navigation mesh: the planar distance plus (height1 + height2) x 10, never below 0.
    static float GetRoleNavDistance(const glm::vec3& point1, float height1, const glm::vec3& point2,
                                    float height2);
    // The AI distance between two ground points, their heights taken as the points' own.
    static float GetRoleNavDistance(const glm::vec3& point1, const glm::vec3& point2);
    // Flat distance, never below 0.
    static float GetRolePlaneDistance(const glm::vec3& point1, const glm::vec3& point2);
    // Three-dimensional distance, never below 0.
    static float GetRolePointDistance(const glm::vec3& point1, const glm::vec3& point2);
    // The two heights differ by less than 1.
    static bool IsRoleSamePlane(float height1, float height2);

    // Not outside the arena, and the mesh has a point within kValidPointRadius, written to hit.
    static bool IsTargetPointValid(const glm::vec3& point, engine::NavMeshHit& hit);
    // An unrotated box of half extents 1 swept from point along dir over distance meets a wall.
    static bool HasObstacleThroughDir(const glm::vec3& point, const glm::vec3& dir, float distance);
    // The role can be perceived by self: alive, inside, on the ground, not absorbed, not self.
    static bool NormalRoleEnabled(Role* role, Role* self);
    // The point is within viewDistance (flat) of self's navigation position, written to distance.
    static bool IsPointInRoleView(Role* self, const glm::vec3& point, float viewDistance, float& distance);

    // The enabled characters of the round within maxDistance, as many as fit; how many.
    static int GetAllInViewRoles(Role* self, float maxDistance, std::span<engine::Ref<Role>> inViewRoles);
    // Any enabled character of the round within maxDistance.
    static bool HasInViewRole(Role* self, float maxDistance);
    // The nearest of self's characters in view, by AI distance; null when none.
    static Role* FindNearestInViewRole(Role* self, float& minDistance);
    // The nearest of the first count roles, stopping at an empty slot.
    static Role* FindNearestInViewRole(Role* self, std::span<const engine::Ref<Role>> roles, int count,
                                       float& minDistance);
    // The nearest enabled character within maxDistance, through the shared buffer.
    static Role* FindNearestInViewRole(Role* self, float maxDistance, float& minDistance);
    // The nearest character in view that is not refused and stands on a valid point, with its hit.
    static Role* FindNearestAtkTargetRole(Role* self, float& minDistance, engine::NavMeshHit& hit);

    // The items on valid points within maxDistance, as many as fit; how many.
    static int FindAllCanEatItems(Role* self, float maxDistance, std::span<engine::Ref<BaseItem>> items);
    // The nearest of the first count items on a valid point, with its hit; null when none.
    static BaseItem* FindNearestCanEatItem(Role* self, std::span<const engine::Ref<BaseItem>> items,
                                           int count, engine::NavMeshHit& hit);

    // Hide points from target behind the walls around self, as many as fit; how many.
    static int GetAllCanHidePoint(Role* self, Role* target, std::span<HidePointData> points);
    // The hide point behind one wall, when it hides self from target.
    static bool GetHidePoint(WallPathHolder* holder, Role* self, Role* target, HidePointData& data);
    // The point still hides self from target: self nearer the wall, the point behind it within dotMax.
    static bool CanBeHidePoint(Role* self, Role* target, float dotMax, const HidePointData& data);
    // The ways inward from an edge within maxDistance; false when no edge is that near.
    static bool GetAllLeaveEdgeDirs(Role* self, float maxDistance, std::span<glm::vec3> dirs);

    // Shared buffers, used only inside one call.
    static inline std::array<engine::Ref<Role>, kNearestRoleCount> tempFindNearestRoles{};
    static inline std::array<engine::Collider*, kHideColliderCount> tempHidePointsColliders{};
    static inline std::array<engine::Collider*, kEatItemColliderCount> tempFindEatItems{};
};

} // namespace Zor
