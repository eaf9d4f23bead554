/*
 * Checks the static mesh queries on the loaded arena: the nearest point within a distance, whole
 * and partial paths, and the copying of corners into a caller's buffer. The expected values follow
 * from the arena's measures, with some slack for the grid the mesh is built on. Failed queries are
 * checked for what they leave in the result objects, since callers may reuse those.
 */
#include "NavArena.h"

#include <array>
#include <cmath>

namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Adds up the straight pieces between corners. Starting at 1 gives 0 for a path of no corners or
// one, without ever computing size() - 1 on an empty list.
float Length(const NavMeshPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

class NavMeshQueryTest : public NavArena {
protected:
    void SetUp() override {
        NavArena::SetUp();
        BakeAndLoad();
    }
};

// The limit is on the distance from the point to the mesh: from 2 m up, a reach of 1 m finds
// nothing and one of 3 m does. A miss must set the distance to infinity and hit to false, and a
// negative reach is a miss even on the floor.
TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinTheDistanceOnly) {
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        bool hit;
    };
    const Case cases[] = {
        {"just above the floor", {-5, 0.5f, -5}, 1.0f, true},
        {"two metres above the floor, one allowed", {-5, 2.0f, -5}, 1.0f, false},
        {"two metres above the floor, three allowed", {-5, 2.0f, -5}, 3.0f, true},
        {"inside the wall, pushed out to its side", {0, 0, 0}, 2.0f, true},
        {"far off the arena", {50, 0, 50}, 5.0f, false},
        {"a negative distance", {-5, 0, -5}, -1.0f, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::AllAreas), c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(hit.position.y, 0.0f, 0.2f) << c.what;
            EXPECT_LE(hit.distance, c.maxDistance) << c.what;
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.what;
        } else {
            EXPECT_TRUE(std::isinf(hit.distance)) << c.what;
        }
    }
    NavMeshHit inWall;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, inWall, 2.0f, NavMesh::AllAreas));
    // The wall is 1 m thick, so its side is 0.5 m from the middle, and the mesh starts an agent's
    // radius further out; 0.1 m is slack.
    EXPECT_GE(std::abs(inWall.position.z), 0.5f + settings->build.agentRadius - 0.1f)
        << "the wall carves the mesh";
}

TEST_F(NavMeshQueryTest, AnAreaMaskWithoutTheWalkableAreaFindsNothing) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, hit, 1.0f, 0));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, 0, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQueryTest, ACompletePathGoesRoundTheWallThroughTheGap) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(0, 0, -5)), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 5)), 0.0f, 0.3f);
    bool throughGap = false;
    for (const glm::vec3& corner : path.corners) {
        // The wall ends at x 6, so a corner beyond that and close to z 0 can only lie in the gap.
        throughGap = throughGap || (corner.x > 6.0f && std::abs(corner.z) < 1.5f);
    }
    EXPECT_TRUE(throughGap);
    // The way from (0, -5) to about (6.5, 0) is hypot(6.5, 5) = 8.2 m, and as much again on the
    // other side: 16.4 m less 0.5 m of slack, against 10 m straight through the wall.
    EXPECT_GT(Length(path), 2 * std::hypot(6.5f, 5.0f) - 0.5f);
}

// A goal that cannot be reached still returns true; only the status tells a partial path from a
// complete one. The floor ends at x 10, so the last corner must lie in the 2 m before that edge.
TEST_F(NavMeshQueryTest, APathToTheIslandIsPartialAndEndsOnTheFloorNearestIt) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {20, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(path.corners.back().x, 10.0f);
    EXPECT_GT(path.corners.back().x, 8.0f);
}

TEST_F(NavMeshQueryTest, APathFromOffTheMeshIsInvalid) {
    NavMeshPath path;
    // Filled beforehand, so an untouched list would fail the check below.
    path.corners.assign(3, glm::vec3(1.0f));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -50}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty()) << "a failed query leaves no stale corners";
}

// The returned count is the number of corners written, the smaller of the path's and the buffer's
// size. The check on the long buffer therefore needs a path of at most 20 corners.
TEST_F(NavMeshQueryTest, CornersCopyIntoAShortBufferAsFarAsItReaches) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    ASSERT_GT(path.corners.size(), 2u);
    std::array<glm::vec3, 2> shortBuffer{};
    EXPECT_EQ(path.GetCornersNonAlloc(shortBuffer), 2);
    EXPECT_EQ(shortBuffer[0], path.corners[0]);
    EXPECT_EQ(shortBuffer[1], path.corners[1]);
    std::array<glm::vec3, 20> longBuffer{};
    EXPECT_EQ(path.GetCornersNonAlloc(longBuffer), static_cast<int>(path.corners.size()));
    path.ClearCorners();
    EXPECT_EQ(path.GetCornersNonAlloc(longBuffer), 0);
}

// Having no mesh is an ordinary state: the queries return false and still set their results to
// "nothing found".
TEST_F(NavMeshQueryTest, WithoutAMeshEveryQueryAnswersNothingFound) {
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(NavMesh::HasMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, -5}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

} // namespace
