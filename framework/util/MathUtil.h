#pragma once

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <span>
#include <string>

namespace Framework {

// Distances to lines, flattening and 2D segment and rectangle crossings. The world is y-up, so the
// horizontal plane is x-z.
class MathUtil {
public:
    // A 2D segment.
    struct PlaneLine {
        PlaneLine() = default;
        PlaneLine(const glm::vec2& point1, const glm::vec2& point2) : point1(point1), point2(point2) {}

        glm::vec2 point1{0.0f};
        glm::vec2 point2{0.0f};
    };

    MathUtil() = delete;

    // The unit vector along v; the zero vector for one too short to have a reliable direction.
    template <glm::length_t L> static glm::vec<L, float> Normalize(const glm::vec<L, float>& v) {
        const float length = glm::length(v);
        return length < kMinNormalizeLength ? glm::vec<L, float>(0.0f) : v / length;
    }

    // Distance from point to the infinite line through point1 and point2.
    static float PointToLineDis(const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& point);
    // The point of the segment p1-p2 nearest to point; p1 when the two ends are the same point.
    static glm::vec3 PointNearestLine(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& point);
    // A vector from a table column of exactly three floats, else the zero vector.
    static glm::vec3 GetVector(std::span<const float> values);
    // Multipliers that several sources stack, each under its own key: 1 + the sum of (factor - 1).
    static float StackMultipliers(const std::map<std::string, float>& multipliers);
    static glm::vec3 ClearY(const glm::vec3& origin);
    static glm::vec3 ClearZ(const glm::vec3& origin);
    // Writes the crossing of the two lines (also when it is not a finite one) and answers whether it
    // lies within both segments.
    static bool GetPlaneCrossPoint(const PlaneLine& line1, const PlaneLine& line2, glm::vec2& point);
    // Where the segment from outsidePoint to center crosses the outline of the rectangle around center
    // with half extents width along forward and length along right; the zero vector when it crosses
    // no edge. An outside point within the rectangle's half diagonal is first moved 20 out from center.
    static glm::vec2 GetCubeCrossPoint(const glm::vec2& center, const glm::vec2& outsidePoint,
                                       const glm::vec2& forward, const glm::vec2& right, float length,
                                       float width);
    // The perpendicular of the line's length standing on foot.
    static PlaneLine GetVerticalLine(const PlaneLine& line, const glm::vec2& foot);

private:
    static constexpr float kMinNormalizeLength = 0.00001f;
};

} // namespace Framework
