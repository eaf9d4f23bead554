/*
 * Checks direction, angle and position helpers on the ground plane, where angles are measured
 * about up and +90 turns forward into right. Turned computes the expected directions independently
 * of the code under test. The random helpers are checked by seeding the generator, calling them,
 * seeding it again and repeating the draws by hand.
 */
#include "framework/util/PosUtility.h"

#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace Framework {
namespace {

const glm::vec3 kUp(0, 1, 0);
const glm::vec3 kForward(0, 0, 1);
const glm::vec3 kRight(1, 0, 0);

// Forward turned the engine's way by degrees about up: +90 is right.
glm::vec3 Turned(float degrees) {
    // Sine goes to x and cosine to z, so 0 gives forward and 90 gives (1, 0, 0).
    const float radians = glm::radians(degrees);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(PosUtilityTest, FansFillEveryElementInTheirOrder) {
    struct Case {
        const char* name;
        float totalAngle;
        AroundPointSortType sortType;
        std::vector<float> degrees;
    };
    // The fan spans the total angle with both edges included, so four over 90 degrees are 30
    // apart. Split starts at the middle and alternates sides, the positive one first when the
    // count is even: 15, -15, 45, -45. A single element has no step and stays at the first edge.
    const Case cases[] = {
        {"around, three", 90, AroundPointSortType::Around, {-45, 0, 45}},
        {"split, three", 90, AroundPointSortType::Split, {0, -45, 45}},
        {"split, five", 180, AroundPointSortType::Split, {0, -45, 45, -90, 90}},
        {"split, four starts past the middle", 90, AroundPointSortType::Split, {15, -15, 45, -45}},
        {"split, two", 90, AroundPointSortType::Split, {45, -45}},
        {"one holds the first edge", 90, AroundPointSortType::Around, {-45}},
        {"one holds the first edge when split", 90, AroundPointSortType::Split, {-45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::vec3> dirs(c.degrees.size(), glm::vec3(9.0f));
        // The forward passed in has length 3 and the expected directions have length 1, so the
        // result must not depend on its length.
        PosUtility::GetCircleAroundDir(kForward * 3.0f, c.totalAngle, dirs, c.sortType);
        for (size_t i = 0; i < dirs.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(dirs[i], Turned(c.degrees[i]));
        }
    }
}

TEST(PosUtilityTest, FanPointsAndFansThatWriteNothing) {
    std::array<glm::vec3, 3> points;
    // Half a circle about right starts at -90 degrees, which is forward: (1, 0, 2) plus 3 along z
    // gives (1, 0, 5).
    PosUtility::GetCircleAroundPoints({1, 0, 2}, kRight, 180, 3.0f, points, AroundPointSortType::Around);
    ExpectNear(points[0], {1, 0, 5});
    ExpectNear(points[1], {4, 0, 2});
    ExpectNear(points[2], {1, 0, -1});

    const glm::vec3 untouched(9.0f);
    std::array<glm::vec3, 3> dirs;
    dirs.fill(untouched);
    // A zero forward and an unknown sort type each have to leave the array as it was, without
    // filling in a default.
    PosUtility::GetCircleAroundPoints({1, 0, 2}, glm::vec3(0), 90, 3.0f, dirs, AroundPointSortType::Around);
    PosUtility::GetCircleAroundPoints({1, 0, 2}, kForward, 90, 3.0f, dirs,
                                      static_cast<AroundPointSortType>(2));
    for (const glm::vec3& dir : dirs) {
        EXPECT_EQ(dir, untouched);
    }
}

TEST(PosUtilityTest, SignedAngleBetweenIsInZeroToThreeSixty) {
    // Equal directions give 360 and not 0, and so does a zero vector. Callers that test for "no
    // turn" have to compare with 360.
    EXPECT_FLOAT_EQ(PosUtility::SignedAngleBetween(kForward, kForward, kUp), 360.0f);
    EXPECT_FLOAT_EQ(PosUtility::SignedAngleBetween(kForward, kRight, kUp), 90.0f);
    EXPECT_FLOAT_EQ(PosUtility::SignedAngleBetween(kRight, kForward, kUp), 270.0f);
    EXPECT_NEAR(PosUtility::SignedAngleBetween(kForward, Turned(-30), kUp), 330.0f, 1e-3f);
    EXPECT_FLOAT_EQ(PosUtility::SignedAngleBetween(glm::vec3(0), kRight, kUp), 360.0f);
}

TEST(PosUtilityTest, RotationsTurnTheEnginesWay) {
    ExpectNear(PosUtility::RotateDir(kForward, kUp, 90), kRight);
    // An axis that isn't of unit length must give the same turn.
    ExpectNear(PosUtility::RotateDir(kForward, kUp * 4.0f, 90), kRight);
    // The offset from the pivot is (0, 5, 1). The turn makes it (1, 5, 0), and adding the pivot
    // back gives (2, 5, 1).
    ExpectNear(PosUtility::RotatePoint({1, 5, 2}, {1, 0, 1}, kUp, 90), {2, 5, 1});
}

TEST(PosUtilityTest, GetOuterTransIsTheTopAncestor) {
    engine::Runtime::Reset();
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child", root->transform());
    auto* grandchild = engine::GameObject::Create("Grandchild", child->transform());
    EXPECT_EQ(PosUtility::GetOuterTrans(grandchild->transform()), root->transform());
    EXPECT_EQ(PosUtility::GetOuterTrans(root->transform()), root->transform());
}

// Rounds replay from a seed only while every helper draws the same values in the same order.
TEST(PosUtilityTest, RandomPositionsDrawInTheirOrder) {
    engine::Runtime::Reset();
    auto* object = engine::GameObject::Create("Main");
    auto* main = object->AddComponent<Zor::Main>();
    auto* map = object->AddComponent<Zor::MapManager>();
    // This radius is the upper bound of the map distance drawn by hand below, so the two numbers
    // have to match.
    map->radius = 8.0f;
    main->mapMng = map;

    engine::Random::InitState(42);
    const glm::vec3 mapPos = PosUtility::GetRandomMapPos(5.0f);
    const glm::vec3 circlePoint = PosUtility::GetCircleRandomPoint({1, 2, 3}, 4.0f, 6.0f);
    const glm::vec3 planeDir = PosUtility::GetRandomPlaneDir();

    engine::Random::InitState(42);
    const float mapAngle = engine::Random::Range(0.0f, 360.0f);
    const float mapDistance = engine::Random::Range(0.0f, 8.0f);
    // The circle point draws its distance before its angle, the other way round from the map
    // position. Swapping two draws in a helper would change every value that follows from the same
    // seed.
    const float circleDistance = engine::Random::Range(4.0f, 6.0f);
    const float circleAngle = engine::Random::Range(0.0f, 360.0f);
    const float planeAngle = engine::Random::Range(0.0f, 360.0f);

    // The argument 5 is the height of the position and takes no part in the random draws.
    ExpectNear(mapPos, Turned(mapAngle) * mapDistance + glm::vec3(0, 5, 0));
    ExpectNear(circlePoint, glm::vec3(1, 2, 3) + Turned(circleAngle) * circleDistance);
    ExpectNear(planeDir, Turned(planeAngle));
}

} // namespace
} // namespace Framework
