/*
 * Computes distances to lines, stacked multipliers and 2D crossings from plain values, with no
 * shared state. The crossing code works in layers: SlopeOf turns a segment into a line equation,
 * GetPlaneCrossPoint intersects two such lines and checks both segments, and GetCubeCrossPoint
 * tries that against the four edges of a rectangle.
 */
#include "framework/util/MathUtil.h"

#include <array>
#include <cmath>

namespace Framework {

namespace {

struct Slope {
    float s; // rise over run
    float c; // value at x = 0
};

// The exact comparison picks out the lines for which SlopeOf would divide by zero.
bool IsVertical(const MathUtil::PlaneLine& line) {
    return line.point1.x == line.point2.x;
}

// The caller must have ruled out a vertical line first, since the run is the divisor.
Slope SlopeOf(const MathUtil::PlaneLine& line) {
    const float s = (line.point1.y - line.point2.y) / (line.point1.x - line.point2.x);
    return {s, line.point1.y - line.point1.x * s};
}

// No farther from either end than the segment is long: on the segment, for a point on its line.
bool WithinSegment(const MathUtil::PlaneLine& line, const glm::vec2& point) {
    // Comparisons with NaN are false, so an undefined point is reported as outside.
    const float length = glm::distance(line.point1, line.point2);
    return glm::distance(point, line.point1) <= length && glm::distance(point, line.point2) <= length;
}

} // namespace

float MathUtil::PointToLineDis(const glm::vec3& point1, const glm::vec3& point2, const glm::vec3& point) {
    const glm::vec3 v = point1 - point2;
    const glm::vec3 w = point - point2;
    // The double cross product is perpendicular to the line, in the plane of the line and the
    // point, so projecting w on its unit vector gives the distance. For the line (0,0,0)-(2,0,0)
    // and the point (1,3,0) it is (0,-12,0), and w = (-1,3,0) projects to -3, hence the abs. A
    // point on the line gives a zero cross product, and so 0.
    return std::abs(glm::dot(w, Normalize(glm::cross(v, glm::cross(v, w)))));
}

glm::vec3 MathUtil::PointNearestLine(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& point) {
    const glm::vec3 d = p2 - p1;
    // t is the projection scaled by the squared length, which postpones the division until the
    // ends are ruled out. From (0,0,0) to (4,0,0) with point (1,2,0), t is 4 of 16, so the result
    // is (1,0,0).
    const float t = glm::dot(d, point - p1);
    const float lengthSquared = glm::dot(d, d);
    // t is 0 for a segment of no length, which is then its own nearest point.
    if (t <= 0) {
        return p1;
    }
    if (t > lengthSquared) {
        return p2;
    }
    return p1 + d * (t / lengthSquared);
}

glm::vec3 MathUtil::GetVector(std::span<const float> values) {
    return values.size() == 3 ? glm::vec3(values[0], values[1], values[2]) : glm::vec3(0.0f);
}

// Bonuses add up instead of compounding: 1.2 and 1.5 give 1.7, not 1.8. An empty map gives 1.
float MathUtil::StackMultipliers(const std::map<std::string, float>& multipliers) {
    float multi = 1;
    for (const auto& [key, value] : multipliers) {
        multi += value - 1;
    }
    return multi;
}

glm::vec3 MathUtil::ClearY(const glm::vec3& origin) {
    return {origin.x, 0.0f, origin.z};
}

glm::vec3 MathUtil::ClearZ(const glm::vec3& origin) {
    return {origin.x, origin.y, 0.0f};
}

bool MathUtil::GetPlaneCrossPoint(const PlaneLine& line1, const PlaneLine& line2, glm::vec2& point) {
    const bool vertical1 = IsVertical(line1);
    const bool vertical2 = IsVertical(line2);
    if (vertical1 && vertical2) {
        point = glm::vec2(0.0f);
        return false;
    }
    // Parallel lines divide by zero here; the infinite or undefined point then fails the segment tests.
    if (vertical1) {
        const Slope l2 = SlopeOf(line2);
        point.x = line1.point1.x;
        point.y = l2.s * point.x + l2.c;
    } else if (vertical2) {
        const Slope l1 = SlopeOf(line1);
        point.x = line2.point1.x;
        point.y = l1.s * point.x + l1.c;
    } else {
        const Slope l1 = SlopeOf(line1);
        const Slope l2 = SlopeOf(line2);
        // Equating the two line equations gives x: y = x and y = -x + 2 meet at (2 - 0) / (1 + 1)
        // = 1, so the point is (1, 1).
        point.x = (l2.c - l1.c) / (l1.s - l2.s);
        point.y = l1.c + l1.s * point.x;
    }
    return WithinSegment(line1, point) && WithinSegment(line2, point);
}

glm::vec2 MathUtil::GetCubeCrossPoint(const glm::vec2& center, const glm::vec2& outsidePoint,
                                      const glm::vec2& forward, const glm::vec2& right, float length,
                                      float width) {
    // Only forward is normalized; the length of right scales the extent along it.
    const glm::vec2 f = Normalize(forward);
    const glm::vec2 c1 = center - f * width - right * length;
    const glm::vec2 c2 = center - f * width + right * length;
    const glm::vec2 c3 = center + f * width - right * length;
    const glm::vec2 c4 = center + f * width + right * length;
    // The corners are joined in order around the outline; pairing c2 with c3 would make a diagonal
    // instead of an edge.
    const std::array<PlaneLine, 4> edges = {PlaneLine(c1, c2), PlaneLine(c2, c4), PlaneLine(c4, c3),
                                            PlaneLine(c3, c1)};

    glm::vec2 outside = outsidePoint;
    if (glm::distance(outside, center) < 0.5f * std::sqrt(length * length + width * width)) {
        outside = center + Normalize(outside - center) * 20.0f;
    }
    const PlaneLine toCenter(outside, center);
    for (const PlaneLine& edge : edges) {
        glm::vec2 cross;
        if (GetPlaneCrossPoint(edge, toCenter, cross)) {
            return cross;
        }
    }
    return glm::vec2(0.0f);
}

MathUtil::PlaneLine MathUtil::GetVerticalLine(const PlaneLine& line, const glm::vec2& foot) {
    // (x, y) becomes (-y, x), a quarter turn that keeps the length: for (2,0)-(0,0) and foot
    // (5,5), the result runs from (5,5) to (5,7).
    const glm::vec2 v = line.point1 - line.point2;
    return PlaneLine(foot, foot + glm::vec2(-v.y, v.x));
}

} // namespace Framework
