#include "tests/ai/utility/AIUtilityFixture.h"

#include "fighters/weapons/RoleWeapon.h"
#include "framework/util/PosUtility.h"

#include <glm/geometric.hpp>

namespace Zor {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};

class AIUtilityPointsTest : public AIUtilityFixture {
protected:
    static glm::vec3 Turned(const glm::vec3& dir, float angle) {
        return Framework::PosUtility::RotateDir(dir, kUp, angle);
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

// A path test passes only for a complete path from an agent on the mesh to a point inside the arena; a
// failed precondition leaves the path as it was.
TEST_F(AIUtilityPointsTest, APathIsValidOnlyWhenCompleteInsideTheArena) {
    Role* self = Live("Self", {0, 0, 0});
    engine::NavMeshAgent* agent = self->rAI->navAgent.get();
    engine::NavMeshPath path;
    EXPECT_FALSE(AIUtility::IsPathInvalid({5, 0, 3}, agent, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);

    path.corners = {{1, 2, 3}};
    EXPECT_TRUE(AIUtility::IsPathInvalid({0, 0, 14.2f}, agent, path)) << "past the edge";
    EXPECT_TRUE(AIUtility::IsPathInvalid({std::nanf(""), 0, 0}, agent, path));
    EXPECT_TRUE(AIUtility::IsPathInvalid({5, 0, 3}, nullptr, path));
    agent->SetEnabled(false);
    EXPECT_TRUE(AIUtility::IsPathInvalid({5, 0, 3}, agent, path));
    EXPECT_EQ(path.corners, (std::vector<glm::vec3>{{1, 2, 3}}));
}

// At angle 0 a character between the bounds (3 + minRadius, 3 + maxRadius) keeps its own flat position
// as the attack point; nearer or farther it is moved onto its bearing at the bound it broke.
TEST_F(AIUtilityPointsTest, TheAttackPointIsClampedToTheBounds) {
    const glm::vec3 targetAt{3, 0, 3};
    Role* target = Live("Target", targetAt);
    struct Case {
        const char* name;
        float distance;
        float expected;
    };
    const Case cases[] = {
        {"in range", 5, 5}, {"on the lower bound", 4, 4}, {"too near", 2, 4}, {"too far", 8, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = Live(c.name, targetAt + glm::vec3(c.distance, 1, 0));
        const auto destination = AIUtility::GetRoleTargetPath(self, target, 1, 3, 0);
        ASSERT_NE(destination, nullptr);
        ExpectNear(destination->targetPosition, targetAt + glm::vec3(c.expected, 0, 0), 1e-4f);
        EXPECT_EQ(destination->targetRole.get(), target);
        EXPECT_EQ(destination->path.status, engine::NavMeshPathStatus::PathComplete);
    }
    Role* onTarget = Live("OnTarget", targetAt);
    EXPECT_EQ(AIUtility::GetRoleTargetPath(onTarget, target, 1, 3, 0), nullptr) << "no bearing to keep";
}

// A point with the rock pile between it and the target is no attack point.
TEST_F(AIUtilityPointsTest, AnAttackPointBehindAWallIsRefused) {
    Role* target = Live("Target", {8, 0, 0});
    Role* self = Live("Self", {13, 0, 0});
    EXPECT_EQ(AIUtility::GetRoleTargetPath(self, target, 1, 3, 0), nullptr);
    EXPECT_NE(AIUtility::GetRoleTargetPath(self, target, 1, 3, 180), nullptr) << "the open side";
}

// The ranged attack point tries the straight bearing, then +45, -45, +90, ... (360 over 9): by the
// edge of the arena only bearings far enough from the way out keep the point inside.
TEST_F(AIUtilityPointsTest, TheRangedAttackFanTriesPlusThenMinus) {
    const glm::vec3 targetAt{0, 0, -12};
    const glm::vec3 outward{0, 0, -1};
    Role* target = Live("Target", targetAt);
    struct Case {
        float bearing;
        float chosen;
    };
    // With a ring of 3 around a target 12 from the centre, points within about 53 degrees of the way
    // out lie past the edge.
    const Case cases[] = {{70, 0}, {20, 45}, {-20, -45}, {-30, -45}, {5, 90}, {-5, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        Role* self = Live("Self", targetAt + Turned(outward, c.bearing) * 0.5f);
        self->rWeapon = self->gameObject()->AddComponent<RoleWeapon>();
        const auto destination = AIUtility::GetRoleRangeTargetDes(self, target, 0, 0, 360, 9);
        ASSERT_NE(destination, nullptr);
        ExpectNear(destination->targetPosition, targetAt + Turned(outward, c.bearing + c.chosen) * 3.0f,
                   1e-3f);
    }
    Role* unarmed = Live("Unarmed", targetAt + glm::vec3(0, 0, 2));
    EXPECT_EQ(AIUtility::GetRoleRangeTargetDes(unarmed, target, 0, 0, 360, 9), nullptr);
}

// The offset direction is the first of the fan, never the unrotated way, that is clear of walls and
// leads to a reachable point.
TEST_F(AIUtilityPointsTest, TheOffsetDirectionSkipsWallsAndTheUnrotatedWay) {
    engine::NavMeshPath path;
    Role* open = Live("Open", {0, 0, 3});
    ExpectNear(AIUtility::FindRoleOffsetDir(open, {2, 0, 0}, 2, 360, 4, path), Turned({1, 0, 0}, 90), 1e-4f);
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);

    // North of the rock pile the first turn (+90, south) runs into it; the second (-90) is free.
    Role* byRock = Live("ByRock", {11.5f, 0, 3.5f});
    ExpectNear(AIUtility::FindRoleOffsetDir(byRock, {1, 0, 0}, 2, 360, 4, path), {0, 0, 1}, 1e-4f);

    EXPECT_EQ(AIUtility::FindRoleOffsetDir(open, {0, 0, 0}, 2, 360, 4, path), glm::vec3(0));
    EXPECT_EQ(AIUtility::FindRoleOffsetDir(open, {1, 0, 0}, 2, 360, 0, path), glm::vec3(0));
}

// Leaving an obstacle keeps the given direction, unnormalised, when it already leads somewhere
// reachable; otherwise the first reachable unit direction of the fan.
TEST_F(AIUtilityPointsTest, LeavingAnObstacleKeepsAReachableDirectionAsGiven) {
    Role* inside = Live("Inside", {0, 0, 3});
    EXPECT_EQ(AIUtility::GetLeaveFromObsDir(inside, {2, 0, 0}, 1.5f, 360, 9), glm::vec3(2, 0, 0));

    // From 12 north of the centre, 4.5 further north is past the edge: the first turn (40, a unit step
    // of 1.5) is inside.
    Role* byEdge = Live("ByEdge", {0, 0, 12});
    ExpectNear(AIUtility::GetLeaveFromObsDir(byEdge, {0, 0, 3}, 1.5f, 360, 9), Turned({0, 0, 1}, 40), 1e-4f);
    EXPECT_EQ(AIUtility::GetLeaveFromObsDir(byEdge, {0, 0, 3}, 1.5f, 360, 0), glm::vec3(0));
    EXPECT_EQ(AIUtility::GetLeaveFromObsDir(inside, {0, 0, 0}, 1.5f, 360, 9), glm::vec3(0));
}

// A point beside a character: straight along the given way when clear; by the edge the fan's first
// reachable turn, at the character's height: +30 and -30 still land past the edge, +60 comes before -60.
TEST_F(AIUtilityPointsTest, ThePointBesideACharacterIsReachableByTheWalker) {
    engine::NavMeshPath path;
    Role* walker = Live("Walker", {-2, 0, 2});
    Role* self = Live("Self", {0, 0, 2});
    ExpectNear(AIUtility::GetRoleNearPoint(self, walker, {1.5f, 0, 0}, 1, 360, 12, path), {1.5f, 0, 2},
               1e-4f);
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);

    Role* byEdge = Live("ByEdge", {0, 0.5f, 12.8f});
    const glm::vec3 beside = AIUtility::GetRoleNearPoint(byEdge, walker, {0, 0, 1}, 1.5f, 360, 12, path);
    ExpectNear(beside, glm::vec3(0, 0.5f, 12.8f) + Turned({0, 0, 1}, 60) * 1.5f, 1e-4f);
    EXPECT_EQ(AIUtility::GetRoleNearPoint(self, nullptr, {1, 0, 0}, 1.5f, 360, 12, path), glm::vec3(0));
    EXPECT_EQ(AIUtility::GetRoleNearPoint(self, walker, {0, 0, 0}, 1.5f, 360, 12, path), glm::vec3(0));
}

// Off a real edge: the reachable inward way farthest from the target; the edge normal without a
// target; nothing for a character more than a step from the edge, where no step leads deeper in.
TEST_F(AIUtilityPointsTest, LeavingTheEdgeTurnsAwayFromTheTarget) {
    const glm::vec3 edgePoint{0, 0, -14};
    const glm::vec3 normal{0, 0, 1};
    Role* self = Live("Self", {0, 0, -13});
    EXPECT_EQ(AIUtility::FindLeaveEdgeDir(self, nullptr, edgePoint, normal), normal);

    struct Case {
        const char* name;
        glm::vec3 target;
        float side;
    };
    for (const Case& c : {Case{"target west", {-5, 0, -12}, 1}, Case{"target east", {5, 0, -12}, -1}}) {
        SCOPED_TRACE(c.name);
        Role* target = Live(c.name, c.target);
        const glm::vec3 dir = AIUtility::FindLeaveEdgeDir(self, target, edgePoint, normal);
        EXPECT_NEAR(glm::length(dir), 1, 1e-4f);
        EXPECT_EQ(dir.y, 0);
        EXPECT_GT(dir.x * c.side, 0.3f) << "turned away from the target";
        EXPECT_GT(glm::dot(dir, normal), 0.49f) << "within 60 degrees of straight inward";
    }
    Role* target = Live("Target", {5, 0, -12});
    Role* deeper = Live("Deeper", {0, 0, -12});
    EXPECT_EQ(AIUtility::FindLeaveEdgeDir(deeper, target, edgePoint, normal), glm::vec3(0));
    self->realControll = true;
    EXPECT_EQ(AIUtility::FindLeaveEdgeDir(self, target, edgePoint, normal), glm::vec3(0));
}

} // namespace
} // namespace Zor
