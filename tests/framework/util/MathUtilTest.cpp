/*
 * Checks the geometry helpers and the multiplier sum against values worked out by hand. Tables of
 * named cases cover the crossings, with the edge cases beside the ordinary ones. Results that come
 * from divisions or roots are compared with a small tolerance, the others exactly.
 */
#include "framework/util/MathUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace Framework {
namespace {

using PlaneLine = MathUtil::PlaneLine;

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(MathUtilTest, PointsAndLines) {
    const glm::vec3 p1(0, 0, 0);
    const glm::vec3 p2(4, 0, 0);
    // Past either end the end itself comes back, not a projection that rounds near it.
    EXPECT_EQ(MathUtil::PointNearestLine(p1, p2, {6, 1, 0}), p2);
    EXPECT_EQ(MathUtil::PointNearestLine(p1, p2, {-2, 3, 0}), p1);
    EXPECT_EQ(MathUtil::PointNearestLine(p1, p2, {1, 5, -2}), glm::vec3(1, 0, 0));
    // A segment shrunk to a point is that point, wherever the other point lies.
    EXPECT_EQ(MathUtil::PointNearestLine(p2, p2, {1, 5, -2}), p2);
    EXPECT_EQ(MathUtil::PointNearestLine(p2, p2, p2), p2);

    // The line is taken as endless: x = 9 lies past p2, yet only the offsets 3 and 4 count, which
    // gives 5. Measured to the end point it would be about 7.07.
    EXPECT_FLOAT_EQ(MathUtil::PointToLineDis(p1, p2, {9, 3, 4}), 5.0f);
    EXPECT_FLOAT_EQ(MathUtil::PointToLineDis(p1, p2, {7, 0, 0}), 0.0f);

    const std::vector<float> three = {1, 2, 3};
    const std::vector<float> two = {1, 2};
    const std::vector<float> four = {1, 2, 3, 4};
    EXPECT_EQ(MathUtil::GetVector(three), glm::vec3(1, 2, 3));
    // A list that doesn't hold exactly three numbers gives the zero vector; it is neither padded
    // nor cut.
    EXPECT_EQ(MathUtil::GetVector(two), glm::vec3(0));
    EXPECT_EQ(MathUtil::GetVector(four), glm::vec3(0));
}

TEST(MathUtilTest, GetPlaneCrossPoint) {
    struct Case {
        const char* name;
        PlaneLine line1;
        PlaneLine line2;
        bool crosses;
        glm::vec2 point;
    };
    const Case cases[] = {
        {"diagonals", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true, {1, 1}},
        {"crossing beyond the first segment", {{0, 0}, {1, 1}}, {{3, 0}, {3, 5}}, false, {3, 3}},
        {"first one vertical", {{1, -1}, {1, 3}}, {{0, 0}, {4, 2}}, true, {1, 0.5f}},
        {"touching at an end", {{0, 0}, {2, 0}}, {{2, -1}, {2, 1}}, true, {2, 0}},
        {"both vertical", {{1, 0}, {1, 2}}, {{1, 1}, {1, 3}}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value that no case expects shows that the point is written even when the answer
        // is false. The lines y = x and x = 3 meet at (3, 3), outside the first segment, and that
        // point is still reported.
        glm::vec2 point(-7.0f);
        EXPECT_EQ(MathUtil::GetPlaneCrossPoint(c.line1, c.line2, point), c.crosses);
        ExpectNear(point, c.point);
    }

    glm::vec2 point;
    EXPECT_FALSE(MathUtil::GetPlaneCrossPoint({{0, 0}, {2, 1}}, {{0, 1}, {2, 2}}, point)) << "parallel";
}

TEST(MathUtilTest, GetCubeCrossPoint) {
    struct Case {
        const char* name;
        glm::vec2 center;
        glm::vec2 outsidePoint;
        glm::vec2 forward;
        glm::vec2 expected;
    };
    // Half extents: 1 along forward (width), 2 along right (length); right is (1, 0).
    const Case cases[] = {
        {"through the right edge", {0, 0}, {10, 0}, {0, 1}, {2, 0}},
        {"forward is normalised", {0, 0}, {10, 0}, {0, 5}, {2, 0}},
        {"a point inside is moved out first", {0, 0}, {0.5f, 0}, {0, 1}, {2, 0}},
        {"through the far edge before the corner", {0, 0}, {10, 10}, {0, 1}, {1, 1}},
        {"through the near edge", {3, 3}, {3, -10}, {0, 1}, {3, 2}},
        {"no direction, no crossing", {0, 0}, {0, 0}, {0, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the centre towards (10, 10) the ray reaches y = 1 at (1, 1), before it could reach
        // x = 2, so the nearer edge decides.
        ExpectNear(MathUtil::GetCubeCrossPoint(c.center, c.outsidePoint, c.forward, {1, 0}, 2.0f, 1.0f),
                   c.expected);
    }
}

TEST(MathUtilTest, GetVerticalLineStandsOnTheFootWithTheLinesLength) {
    // The foot of (1, 1) on the line is (1, 0). The result runs through it from (1, 1) to (1, -1)
    // and is 2 long, like the line given.
    const PlaneLine vertical = MathUtil::GetVerticalLine({{0, 0}, {2, 0}}, {1, 1});
    ExpectNear(vertical.point1, {1, 1});
    ExpectNear(vertical.point2, {1, -1});
}

TEST(MathUtilTest, StackedMultipliersAddTheirShareAboveOne) {
    EXPECT_FLOAT_EQ(MathUtil::StackMultipliers({}), 1);
    // Only the part above one is added: 1 + 0.5 + 0.5 = 2, where a product would give 2.25. A
    // factor below one takes away, so 2 and 0.5 give 1 + 1 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(MathUtil::StackMultipliers({{"a", 1.5f}, {"b", 1.5f}}), 2);
    EXPECT_FLOAT_EQ(MathUtil::StackMultipliers({{"a", 2}, {"b", 0.5f}}), 1.5f);
}

} // namespace
} // namespace Framework
