#include "PathFixture.h"

#include <array>
#include <vector>

namespace Zor {
namespace {

using PathFollowTest = PathFixture;

// Across the arena: the path goes round the walls, the outer input always points at the corner being
// walked to, the corners are taken in order, and the arrival comes once, as the last corner comes
// within the arrival distance.
TEST_F(PathFollowTest, WalksAPathRoundTheWallsCornerByCornerAndArrivesOnce) {
    constexpr float arrive = 1.5f;
    ASSERT_TRUE(ai->SetDestination(kEast, arrive));
    ASSERT_TRUE(ai->HasTargetPoint());
    glm::vec3 target;
    ASSERT_TRUE(ai->GetTargetPoint(target));
    EXPECT_EQ(target, kEast);
    ASSERT_GE(follower().cornerCount, 2);
    const glm::vec3 lastCorner = follower().corners[static_cast<size_t>(follower().cornerCount - 1)];
    EXPECT_LT(FlatDistance(lastCorner, kEast), 0.5f);

    int lastIdx = 0;
    std::vector<int> walkedTo;
    for (int i = 0; i < 60 * 60 && ai->HasTargetPoint(); ++i) {
        const glm::vec3 toCorner = follower().curCorner - root->position();
        const glm::vec2 flat = glm::normalize(glm::vec2(toCorner.x, toCorner.z));
        ASSERT_GT(glm::dot(glm::normalize(OuterInput()), flat), 0.999f) << "frame " << i;
        ASSERT_LE(glm::length(OuterInput()), 1.0f + 1e-5f);
        ASSERT_GE(follower().curCornerIdx, lastIdx) << "a corner walked to twice";
        if (walkedTo.empty() || walkedTo.back() != follower().curCornerIdx) {
            walkedTo.push_back(follower().curCornerIdx);
        }
        lastIdx = follower().curCornerIdx;
        ASSERT_EQ(arrivals, 0);
        Walk();
    }
    ASSERT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(arrivals, 1);
    EXPECT_GE(walkedTo.size(), 2u) << "the path turns at a corner before its end";
    const float left = FlatDistance(arrivedAt, lastCorner);
    EXPECT_LE(left, arrive);
    EXPECT_GT(left, arrive - kWalkSpeed * kFrame - 1e-4f) << "arrived as soon as the distance was reached";
    EXPECT_EQ(OuterInput(), glm::vec2(0));
    EXPECT_EQ(follower().curCornerIdx, follower().cornerCount);

    for (int i = 0; i < 30; ++i) {
        Walk();
    }
    EXPECT_EQ(arrivals, 1) << "an arrival is told once";
}

// The arrival distance of a request: 0 stands for 1; when every corner already lies within it the
// request arrives at once, inside the call, with the input cleared.
TEST_F(PathFollowTest, AnArrivalDistanceOfZeroIsOneAndAPathAlreadyWithinItArrivesAtOnce) {
    struct Case {
        glm::vec3 offset;
        float arrive;
        float arriveValue;
        bool arrivesAtOnce;
    };
    const Case cases[] = {
        {{0.8f, 0, 0}, 0, 1, true},
        {{1.5f, 0, 0}, 0, 1, false},
        {{1.5f, 0, 0}, 2, 2, true},
        {{0, 0, 3}, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset z " << c.offset.z << " x " << c.offset.x << " arrive " << c.arrive);
        arrivals = 0;
        PlaceOnGround(kWest);
        ASSERT_TRUE(ai->SetDestination(kWest + c.offset, c.arrive));
        EXPECT_FLOAT_EQ(follower().arriveValue, c.arriveValue);
        EXPECT_EQ(arrivals, c.arrivesAtOnce ? 1 : 0);
        EXPECT_EQ(ai->HasTargetPoint(), !c.arrivesAtOnce);
        EXPECT_EQ(OuterInput() == glm::vec2(0), c.arrivesAtOnce);
        ai->StopDestination();
        EXPECT_EQ(OuterInput(), glm::vec2(0));
    }
}

// The input is the direction to the corner normalised with its height, then flattened: a corner up a
// slope asks for less than a full step.
TEST_F(PathFollowTest, ACornerAboveTheRootGivesAnInputShorterThanOne) {
    const glm::vec3 rootAt = root->position();
    const std::array<glm::vec3, 1> corners{rootAt + glm::vec3(3, 4, 0)};
    ASSERT_TRUE(ai->SetDestination(corners[0], 1, corners));
    EXPECT_NEAR(input->outerInputX, 0.6f, 1e-5f);
    EXPECT_NEAR(input->outerInputZ, 0.0f, 1e-5f);
}

// A path of 25 corners keeps its first 20 and arrives at the 20th.
TEST_F(PathFollowTest, ALongPathIsCutToTwentyCornersAndArrivesAtTheTwentieth) {
    engine::NavMeshPath path;
    path.status = engine::NavMeshPathStatus::PathComplete;
    for (int i = 1; i <= 25; ++i) {
        path.corners.push_back(kWest + glm::vec3(0.5f * static_cast<float>(i), 0, 0));
    }
    ai->SetDestination(path, nullptr, path.corners.back(), 0.2f);
    ASSERT_TRUE(ai->HasTargetPoint());
    EXPECT_EQ(follower().cornerCount, RolePathFinder::kMaxCorners);
    ASSERT_TRUE(WalkToTheEnd());
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(FlatDistance(arrivedAt, path.corners[19]), 0.2f);
    EXPECT_GT(FlatDistance(arrivedAt, path.corners[24]), 2.0f);
}

// A path given by others that does not reach its target is refused: nothing is followed.
TEST_F(PathFollowTest, AGivenPathThatIsNotCompleteIsRefused) {
    for (const engine::NavMeshPathStatus status :
         {engine::NavMeshPathStatus::PathPartial, engine::NavMeshPathStatus::PathInvalid}) {
        engine::NavMeshPath path;
        path.status = status;
        path.corners = {kWest + glm::vec3(4, 0, 0)};
        ai->SetDestination(path, nullptr, kEast, 1);
        EXPECT_FALSE(ai->HasTargetPoint());
        EXPECT_EQ(OuterInput(), glm::vec2(0));
    }
}

// A point off the island has no complete path: the follower stays idle and the character wanders
// instead (a unit random direction in its input), the borrowed path is back in the pool and the call
// still answers that it was handled.
TEST_F(PathFollowTest, APointWithoutACompletePathLeavesTheFollowerIdle) {
    ASSERT_TRUE(ai->SetDestination({40, 0, 0}, 1));
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_TRUE(ai->inRandomMove);
    EXPECT_NEAR(glm::length(OuterInput()), 1.0f, 1e-4f);
    EXPECT_EQ(arrivals, 0);
    EXPECT_EQ(PoolMgrCollection::navMeshPathMgr.idleCount(), 1);
}

// Without a navigation agent or a follower (before game start, after the think data is cleared) a
// request answers false and changes nothing.
TEST_F(PathFollowTest, WithoutAgentOrFollowerARequestAnswersFalse) {
    ai->navAgent = nullptr;
    EXPECT_FALSE(ai->SetDestination(kEast, 1));
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(PoolMgrCollection::navMeshPathMgr.idleCount(), 0) << "no path borrowed";

    ai->pathFinder.reset();
    EXPECT_FALSE(ai->SetDestination(kEast, 1, std::span<const glm::vec3>{}));
    EXPECT_FALSE(ai->HasTargetPoint());
    glm::vec3 target{1.0f};
    EXPECT_FALSE(ai->GetTargetPoint(target));
    EXPECT_EQ(target, glm::vec3(0));
    ai->StopDestination();
    ai->ResumeDestination();
}

} // namespace
} // namespace Zor
