#include "tests/game/rounds/RoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Zor {
namespace {

// The user's fighter lands on the shipped home island after the tutorial's fight and is steered by
// the keys, as a player on the desktop steers it.
class HomeSceneWalkTest : public RoundFixture {
protected:
    void TearDown() override {
        HoldKeys(0, 0);
        RoundFixture::TearDown();
    }
};

TEST_F(HomeSceneWalkTest, FromTheLandingTheFighterWalksThroughTheFrontDoorIntoTheLivingRoom) {
    ASSERT_NE(ToHome(), nullptr);
    ASSERT_GE(FramesUntil([] { return Self() && OnGround(*Self()) && !Self()->isLeafing; }, kRoundFrames), 0)
        << "the user's fighter never landed at home";
    const glm::vec3 landed = RootOf(*Self());
    EXPECT_LT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(0, -3)), 3.0f) << "under the coin rain";

    HoldKeys(0, 1);
    float lowest = landed.y;
    const int frames = FramesUntil(
        [&] {
            lowest = std::min(lowest, RootOf(*Self()).y);
            return RootOf(*Self()).z > 15.0f;
        },
        kRoundFrames);
    const glm::vec3 at = RootOf(*Self());
    EXPECT_GE(frames, 0) << "the fighter stopped at " << at.x << ", " << at.z;
    EXPECT_GT(lowest, -0.5f) << "the fighter kept to the floor";
    EXPECT_LT(std::abs(at.x), 4.5f) << "inside the living room, between its side walls";
}

} // namespace
} // namespace Zor
