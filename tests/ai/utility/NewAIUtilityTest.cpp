#include "ai/utility/NewAIUtility.h"

#include <gtest/gtest.h>

namespace {

using Zor::NewAIUtility;

// Heights above the navigation mesh weigh ten times a planar unit; the vertical gap between the two
// positions themselves does not count, and the distance never goes below 0.
TEST(NewAIUtilityTest, NavDistanceIsPlanarPlusWeightedHeights) {
    struct Case {
        glm::vec3 a;
        float heightA;
        glm::vec3 b;
        float heightB;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, {3, 0, 4}, 0, 5},
        {{0, 7, 0}, 0, {3, -2, 4}, 0, 5},
        {{0, 0, 0}, 0.1f, {3, 0, 4}, 0.2f, 8},
        {{0, 0, 0}, -0.5f, {1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(NewAIUtility::GetRoleNavDistance(c.a, c.heightA, c.b, c.heightB), c.distance, 1e-5f);
        EXPECT_NEAR(NewAIUtility::GetRoleNavDistance(c.b, c.heightB, c.a, c.heightA), c.distance, 1e-5f);
    }
}

// Between ground points the heights are the points' own, summed and not subtracted: a character
// standing higher counts as farther even from one at its own height.
TEST(NewAIUtilityTest, GroundPointDistanceAddsTenTimesBothHeights) {
    EXPECT_NEAR(NewAIUtility::GetRoleNavDistance({0, 0, 0}, {3, 0, 4}), 5, 1e-5f);
    EXPECT_NEAR(NewAIUtility::GetRoleNavDistance({0, 1, 0}, {3, 2, 4}), 35, 1e-4f);
    EXPECT_NEAR(NewAIUtility::GetRoleNavDistance({0, 2, 0}, {3, 2, 4}), 45, 1e-4f);
    EXPECT_EQ(NewAIUtility::GetRoleNavDistance({0, -3, 0}, {3, 0, 4}), 0);
    EXPECT_NEAR(NewAIUtility::GetRolePlaneDistance({0, 9, 0}, {3, -9, 4}), 5, 1e-5f);
    EXPECT_NEAR(NewAIUtility::GetRolePointDistance({0, 0, 0}, {2, 3, 6}), 7, 1e-5f);
}

TEST(NewAIUtilityTest, TwoHeightsShareAPlaneWhenLessThanOneApart) {
    EXPECT_TRUE(NewAIUtility::IsRoleSamePlane(0, 0.99f));
    EXPECT_TRUE(NewAIUtility::IsRoleSamePlane(2, 1.5f));
    EXPECT_FALSE(NewAIUtility::IsRoleSamePlane(0, 1));
    EXPECT_FALSE(NewAIUtility::IsRoleSamePlane(-1, 0.5f));
}

} // namespace
