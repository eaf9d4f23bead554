#include "PathFixture.h"

namespace Zor {
namespace {

using ResumeDestinationTest = PathFixture;

// Interrupted half way (a hit stops the follower), the walk picks up at the corner it was heading for.
TEST_F(ResumeDestinationTest, AStoppedWalkResumesAtItsCorner) {
    ASSERT_TRUE(ai->SetDestination(kEast, 1));
    for (int i = 0; i < 90; ++i) {
        Walk();
    }
    const int corner = follower().curCornerIdx;
    ai->StopDestination();
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(OuterInput(), glm::vec2(0));

    ai->ResumeDestination();
    ASSERT_TRUE(ai->HasTargetPoint());
    EXPECT_EQ(follower().curCornerIdx, corner);
    ASSERT_TRUE(WalkToTheEnd());
    EXPECT_EQ(arrivals, 1);
}

// After a completed path the corner slots past its end hold an older path's corners. Pushed away
// from the target, the character walks straight back to the final target, not to those, and arrives
// again.
TEST_F(ResumeDestinationTest, PushedOffAfterArrivingItWalksBackToTheFinalTarget) {
    const glm::vec3 target = kWest + glm::vec3(5, 0, 0);
    follower().corners.fill(kWest + glm::vec3(0, 0, 30));
    ASSERT_TRUE(ai->SetDestination(target, 1));
    ASSERT_TRUE(WalkToTheEnd());
    ASSERT_EQ(arrivals, 1);
    ASSERT_LT(follower().cornerCount, RolePathFinder::kMaxCorners);

    PlaceOnGround(target + glm::vec3(-4, 0, -3));
    ai->ResumeDestination();
    ASSERT_TRUE(ai->HasTargetPoint());
    const glm::vec3 toTarget = target - root->position();
    const glm::vec2 flat = glm::normalize(glm::vec2(toTarget.x, toTarget.z));
    EXPECT_GT(glm::dot(glm::normalize(OuterInput()), flat), 0.999f);
    ASSERT_TRUE(WalkToTheEnd());
    EXPECT_EQ(arrivals, 2);
    EXPECT_LE(FlatDistance(arrivedAt, target), 1.0f);
}

// Still within the arrival distance of the final target, heights ignored, nothing restarts.
TEST_F(ResumeDestinationTest, NearTheFinalTargetNothingRestarts) {
    const glm::vec3 target = kWest + glm::vec3(5, 0, 0);
    ASSERT_TRUE(ai->SetDestination(target, 1));
    ASSERT_TRUE(WalkToTheEnd());
    root->SetPosition(target + glm::vec3(0.5f, 3, 0));
    ai->ResumeDestination();
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(OuterInput(), glm::vec2(0));
    EXPECT_EQ(arrivals, 1);
}

// Before any request there is nothing to resume.
TEST_F(ResumeDestinationTest, BeforeAnyRequestNothingResumes) {
    ai->ResumeDestination();
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(OuterInput(), glm::vec2(0));
}

} // namespace
} // namespace Zor
