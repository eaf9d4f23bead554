#pragma once

#include <glm/vec3.hpp>
#include <span>

namespace engine {
class Transform;
}

namespace Framework {

// How a fan of directions is ordered.
enum class AroundPointSortType {
    // In angle order, from one edge of the fan to the other.
    Around = 0,
    // The middle first, then alternately one more step to either side.
    Split = 1,
};

// Rotations about an axis, random directions and positions on the horizontal plane and fans of
// directions. Angles are in degrees, turning the engine's way: +90 about up takes forward to right.
// Random draws come from the engine's one seeded source in a fixed order, so rounds replay exactly.
class PosUtility {
public:
    PosUtility() = delete;

    // The top ancestor of the node (the node itself at the root).
    static engine::Transform* GetOuterTrans(engine::Transform* origin);
    static glm::vec3 RotatePoint(const glm::vec3& originPoint, const glm::vec3& center, const glm::vec3& axis,
                                 float angle);
    static glm::vec3 RotateDir(const glm::vec3& dir, const glm::vec3& axis, float angle);
    // A horizontal unit direction at a random angle (one draw).
    static glm::vec3 GetRandomPlaneDir();
    // A random point of the current arena around the world origin, lifted by yOffset: the direction
    // is drawn first, then the distance.
    static glm::vec3 GetRandomMapPos(float yOffset);
    // centerPoint moved a random distance in [minOffset, maxOffset] along a random horizontal
    // direction: the distance is drawn first, then the direction.
    static glm::vec3 GetCircleRandomPoint(const glm::vec3& centerPoint, float minOffset, float maxOffset);
    // Fills every element with a fan of horizontal turns of originDir spread evenly over totalAngle.
    static void GetCircleAroundDir(const glm::vec3& originDir, float totalAngle,
                                   std::span<glm::vec3> dirsList, AroundPointSortType sortType);
    // The same fan, as the points center + direction * radius.
    static void GetCircleAroundPoints(const glm::vec3& center, const glm::vec3& originDir, float totalAngle,
                                      float radius, std::span<glm::vec3> dirsList,
                                      AroundPointSortType sortType);
    // The angle from a to b about n, in (0, 360]: equal directions give 360.
    static float SignedAngleBetween(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n);

private:
    // Writes the fan into dirsList; false when it wrote nothing.
    static bool FillFan(const glm::vec3& originDir, float totalAngle, std::span<glm::vec3> dirsList,
                        AroundPointSortType sortType);
};

} // namespace Framework
