#include "tests/game/home/BasketballFixture.h"

#include "engine/ui/widgets/Text.h"

#include <cmath>

namespace Zor {

namespace {

// Seeds whose exact throws do not go long (their miss draw comes out at 80 or below).
constexpr uint32_t kTrueSeed = 3;

class BasketballScoreTest : public BasketballFixture {
protected:
    // Frames until the ball is back on the floor at rest, a payment's delay included.
    void UntilAtRest() {
        Frames(60);
        FramesUntil([this] { return glm::length(ball->rg()->velocity()) < 0.1f && !Hoop()->readyEnter(); }, 60 * 8);
    }
    // Drops the free ball through the rim from just above or below it, with the speed given.
    void PassThroughRim(float fromHeight, float speedY) {
        const glm::vec3 at = RimPos() + glm::vec3(0, fromHeight, 0);
        ball->transform()->SetPosition(at);
        ball->rg()->SetPosition(at);
        ball->rg()->SetVelocity(glm::vec3(0, speedY, 0));
        Frames(60);
    }
    std::string ScoreBoard() const {
        std::string shown;
        for (const char* digit : {"Th", "Hu", "Ten", "Num"}) {
            engine::Transform* at = court->transform()->Find(std::string("Court/UIScore/") + digit);
            shown += at ? at->gameObject()->GetComponent<engine::Text>()->text() : "?";
        }
        return shown;
    }
};

TEST_F(BasketballScoreTest, AnExactThrowIntoTheHoopPaysByDistanceOnceAndCountsOnePoint) {
    HomeWithCourt(5);
    HoldBallAt(glm::vec3(1, 0, -4));
    const int gold = PlayerArchive::gold();
    ReleaseAt(BallTriggeer::kExactPower, kTrueSeed);
    const int paid = static_cast<int>(ball->goalScore * BallPointTriggeer::kGoldPerScore);
    EXPECT_GT(paid, 0);
    EXPECT_EQ(PlayerArchive::ballCnt(), 4) << "the throw uses one ball";
    EXPECT_FALSE(ball->showingSlider());
    ASSERT_GE(FramesUntil([this] { return Hoop()->readyEnter(); }, 60 * 4), 0) << "the ball missed the hoop";
    EXPECT_EQ(PlayerArchive::gold(), gold) << "the payment waits a moment";
    UntilAtRest();
    EXPECT_EQ(PlayerArchive::gold(), gold + paid);
    EXPECT_EQ(PlayerArchive::ballScore(), 1);
    EXPECT_EQ(ScoreBoard(), "0001");
    EXPECT_TRUE(log.Contains("analytics event basketball")) << "the basket is reported";

    // The same throw coming back down through the rim, or up through it, pays nothing more.
    PassThroughRim(1, -2);
    PassThroughRim(-1.2f, 6);
    UntilAtRest();
    EXPECT_EQ(PlayerArchive::gold(), gold + paid);
    EXPECT_EQ(PlayerArchive::ballScore(), 1);

    // The next throw pays again.
    HoldBallAt(glm::vec3(1, 0, -4));
    ReleaseAt(BallTriggeer::kExactPower, kTrueSeed);
    UntilAtRest();
    EXPECT_EQ(PlayerArchive::gold(), gold + 2 * paid);
    EXPECT_EQ(PlayerArchive::ballScore(), 2);
    EXPECT_EQ(PlayerArchive::ballCnt(), 3);
}

TEST_F(BasketballScoreTest, ABallNeverThrownPaysNothingThroughTheHoop) {
    HomeWithCourt(5);
    const int gold = PlayerArchive::gold();
    PassThroughRim(1, -2);
    UntilAtRest();
    EXPECT_EQ(PlayerArchive::gold(), gold);
    EXPECT_EQ(PlayerArchive::ballScore(), 0);
}

TEST_F(BasketballScoreTest, TheDistanceFactorPaysFifteenFromFiveUnitsAndNinetyFromThirty) {
    HomeWithCourt(5);
    const struct {
        float distance;
        int gold;
    } cases[] = {{5, 15}, {30, 90}, {45, 90}};
    for (const auto& c : cases) {
        // The ball held straight in front of the rim at that horizontal distance.
        HoldBallAt(glm::vec3(0, 0, -3));
        const glm::vec3 rim = RimPos();
        const float y = ball->transform()->position().y;
        ball->transform()->SetPosition(glm::vec3(rim.x, y, rim.z - c.distance));
        engine::Random::InitState(kTrueSeed);
        ball->GetVelocity(BallTriggeer::kExactPower);
        EXPECT_EQ(static_cast<int>(ball->goalScore * BallPointTriggeer::kGoldPerScore), c.gold) << c.distance;
        ball->transform()->SetLocalPosition(BallTriggeer::kHoldPos);
    }
}

TEST_F(BasketballScoreTest, ABallFallenOffTheIslandComesBackToItsStart) {
    HomeWithCourt(5);
    PassThroughRim(-20, -5);
    Frames(30);
    EXPECT_NEAR(glm::distance(ball->transform()->position(), ballStart), 0, 0.5f);
}

} // namespace

} // namespace Zor
