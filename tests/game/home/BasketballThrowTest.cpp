/*
 * Follows the ball from pick-up to throw: a touch puts it above the character and starts the power
 * bar, a finger lift throws it, and a holder who drops out gives it back unspent. The stored ball
 * count decides whether a touch holds the ball or opens the purchase screen, and it falls by one
 * with a throw. The last two tests call GetVelocity directly with fixed random seeds and check the
 * result against the equations of a thrown body, so no flight has to be simulated.
 */
#include "tests/game/home/BasketballFixture.h"

#include "fighters/role/RoleBottom.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace Zor {

namespace {

class BasketballThrowTest : public BasketballFixture {
protected:
    // Frames until the ball lies still again or the budget runs out.
    void UntilLanded(int budget = 60 * 6) {
        Frames(20);
        FramesUntil([this] { return glm::length(ball->rg()->velocity()) < 0.05f; }, budget);
    }
};

TEST_F(BasketballThrowTest, WalkingIntoTheBallHoldsItAboveTheCharacterWithTheBarSwinging) {
    HomeWithCourt(3);
    WalkIntoBall();
    ASSERT_TRUE(ball->holding());
    EXPECT_TRUE(ball->showingSlider());
    EXPECT_EQ(Errors(), "");
    const RoleBottom* bottom = Self()->rBottom.get();
    EXPECT_EQ(ball->transform()->parent(), bottom->transform());
    // The held ball rides along as the character moves.
    StandAt(glm::vec3(3, 0, -5), 5);
    // The offset is added without the parent's rotation, so the tolerance of 0.3 has to take up
    // any lean of the body.
    EXPECT_NEAR(glm::distance(ball->transform()->position(),
                              bottom->transform()->position() + BallTriggeer::kHoldPos), 0, 0.3f);
    EXPECT_GT(ball->basketballSlider()->value(), 0) << "the bar swings";
    EXPECT_EQ(PlayerArchive::ballCnt(), 3) << "a ball is used by the throw, not the pick-up";
}

TEST_F(BasketballThrowTest, LiftingTheFingerThrowsTheBallAndResetsTheBar) {
    HomeWithCourt(3);
    HoldBallAt(glm::vec3(0, 0, -3));
    // Long enough for the bar to reach an end and gain speed. Without that, the later check that
    // the speed is back at its start value would prove nothing.
    Frames(100);
    ASSERT_GT(ball->speed, BallTriggeer::kStartSpeed) << "the bar has turned at least once";
    // A finger on the open court, away from every button, put down and lifted.
    const glm::vec2 finger(engine::Screen::width() * 0.3f, engine::Screen::height() * 0.5f);
    // The touch goes in through the input system instead of invoking UpHandAction, so the whole
    // way from finger to throw is covered. The frames after each injection let it be handled.
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, finger);
    Frames(2);
    EXPECT_TRUE(ball->holding());
    engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, finger);
    Frames(2);
    EXPECT_FALSE(ball->holding());
    EXPECT_TRUE(log.Contains("OnHand Up"));
    EXPECT_EQ(PlayerArchive::ballCnt(), 2);
    EXPECT_EQ(ball->transform()->parent(), court->transform()) << "the ball is back on the court";
    EXPECT_GT(glm::length(ball->rg()->velocity()), 1) << "the ball flies";
    EXPECT_FALSE(ball->showingSlider());
    EXPECT_EQ(ball->basketballSlider()->value(), 0);
    EXPECT_FLOAT_EQ(ball->speed, BallTriggeer::kStartSpeed);
    EXPECT_EQ(ball->_ratio, 1);
    // Another lift with the ball gone throws nothing more.
    Self()->rInput->UpHandAction.Invoke();
    EXPECT_EQ(PlayerArchive::ballCnt(), 2);
}

TEST_F(BasketballThrowTest, AHolderThatFallsOutOfPlayLetsTheBallGoBackUnspent) {
    HomeWithCourt(3);
    HoldBallAt(glm::vec3(0, 0, -3));
    // The flag stays up for a few frames so that the ball can react to it. It is cleared before
    // the finger lift below, which must throw nothing because the ball is gone, not because the
    // character is dead.
    Self()->IsDead = true;
    Frames(3);
    Self()->IsDead = false;
    EXPECT_FALSE(ball->holding());
    EXPECT_FALSE(ball->showingSlider());
    EXPECT_EQ(ball->transform()->parent(), court->transform());
    EXPECT_NEAR(glm::distance(ball->transform()->position(), ballStart), 0, 0.3f);
    EXPECT_EQ(PlayerArchive::ballCnt(), 3);
    Self()->rInput->UpHandAction.Invoke();
    EXPECT_EQ(PlayerArchive::ballCnt(), 3) << "a later finger lift throws nothing";
}

TEST_F(BasketballThrowTest, WithNoBallsLeftEveryTouchOpensThePurchaseScreenAndTheBallStays) {
    HomeWithCourt(0);
    for (int touch = 0; touch < 2; ++touch) {
        WalkIntoBall();
        EXPECT_FALSE(ball->holding());
        ASSERT_NE(View(kScreen), nullptr) << "touch " << touch;
        DismissAds();
        Tap(Child(kScreen, "Bottom/Title/Button"));
        Frames(2);
        EXPECT_EQ(View(kScreen), nullptr);
        // Stepping away ends the contact, so the next WalkIntoBall counts as a new touch.
        StandAt(glm::vec3(4, 0, -6), 5);
    }
}

TEST_F(BasketballThrowTest, TheBarTurnsAtOneAndZeroAndItsSpeedGrowsToTwo) {
    HomeWithCourt(3);
    WalkIntoBall();
    ASSERT_TRUE(ball->holding());
    engine::Slider* bar = ball->basketballSlider();
    int turns = 0;
    float ratio = ball->_ratio;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const float before = bar->value();
        Step();
        // _ratio carries the bar's direction, so a change of it marks a turn: negative after the
        // bar reaches 1, positive after it reaches 0.
        if (ball->_ratio != ratio) {
            ratio = ball->_ratio;
            ++turns;
            // A turn comes on the frame the bar reaches an end.
            EXPECT_TRUE(ratio < 0 ? bar->value() == 1 : bar->value() == 0) << "turn " << turns;
            // A turn adds 0.25 until the speed is capped at 2, so three turns give the start speed
            // plus 0.75 as long as that stays below 2.
            EXPECT_FLOAT_EQ(ball->speed, std::min(BallTriggeer::kStartSpeed + 0.25f * turns, 2.0f));
        } else {
            // The product is positive only if the bar moved the way _ratio points: from 0.6 to 0.5
            // with a ratio of -1 gives 0.1. A bar that stands still fails as well.
            EXPECT_GT((bar->value() - before) * ratio, 0) << "the bar keeps its direction between turns";
        }
    }
    EXPECT_GE(turns, 7);
    EXPECT_FLOAT_EQ(ball->speed, 2);
}

TEST_F(BasketballThrowTest, GetVelocityAimsTheArcByTheReleasePoint) {
    HomeWithCourt(3);
    HoldBallAt(glm::vec3(0, 0, -3));
    const glm::vec3 g = engine::Physics::gravity();
    // The shift grows with the distance of the release from 0.6, times 7 above it and times 5
    // below. A release at 0.8 moves the aim by 0.2 * 7 = 1.4, one at 0.3 by -0.3 * 5 = -1.5.
    const struct {
        float power;
        float shiftZ;  // the aim's shift along +z
        float minTime;
        float maxTime;
    } cases[] = {
        {0.8f, 0.2f * 7, 0.6f, 1.5f},
        {0.66f, 0.06f * 7, 0.6f, 1.5f},
        {0.3f, -0.3f * 5, 0.6f, 1.5f},
        {0.0f, -0.6f * 5, 0.6f, 1.5f},
    };
    for (const auto& c : cases) {
        const glm::vec3 d = RimPos() - ball->transform()->position() + glm::vec3(0, 0, c.shiftZ);
        // The flight time is drawn at random, so several seeds are tried; whatever time comes out,
        // the arc must end at the same aim.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            const glm::vec3 v = ball->GetVelocity(c.power);
            // The horizontal part reaches the aim after t; the vertical one must land there too.
            const float t = std::hypot(d.x, d.z) / std::hypot(v.x, v.z);
            EXPECT_GE(t, c.minTime - 1e-3f) << c.power;
            EXPECT_LE(t, c.maxTime + 1e-3f) << c.power;
            const glm::vec3 reached = v * t + 0.5f * g * t * t;
            EXPECT_NEAR(glm::distance(reached, d), 0, 1e-3f) << c.power << " seed " << seed;
            // goalScore is a tenth of the horizontal distance to the shifted aim, capped at 3: 15
            // units give 1.5, and 30 or more give 3.
            EXPECT_NEAR(ball->goalScore, std::min(std::hypot(d.x, d.z) / 10, 3.0f), 1e-4f);
        }
    }
}

TEST_F(BasketballThrowTest, AnExactReleaseFliesLongerWithDistanceAndGoesLongAboutOneTimeInFive) {
    HomeWithCourt(3);
    // Off the hoop's axis, so the flight time shows in the speed across x, which no miss shifts.
    for (const glm::vec3 stand : {glm::vec3(2, 0, 2), glm::vec3(-3, 0, -7)}) {
        HoldBallAt(stand);
        const glm::vec3 d = RimPos() - ball->transform()->position();
        // The flight time below is d.x / v.x, which tells something only if the rim lies clearly
        // to one side.
        ASSERT_GT(std::abs(d.x), 1);
        int longThrows = 0;
        const int draws = 400;
        for (uint32_t seed = 1; seed <= draws; ++seed) {
            engine::Random::InitState(seed);
            const glm::vec3 v = ball->GetVelocity(BallTriggeer::kExactPower);
            const float t = d.x / v.x;
            // The shortest and longest flights are this base plus 0.9 and 1.5. From 20 units
            // goalScore is 2, the base 0.5, and the time lies between 1.4 and 2.0.
            const float base = 0.25f * ball->goalScore;
            EXPECT_GE(t, base + 0.9f - 1e-3f);
            EXPECT_LE(t, base + 1.5f + 1e-3f);
            // How far along z the ball is from the rim when its x arrives there: zero for a true
            // throw, 2 to 4 for a long one.
            const float miss = v.z * t - d.z;
            if (std::abs(miss) > 1e-3f) {
                ++longThrows;
                EXPECT_GE(miss, 2 - 1e-3f);
                EXPECT_LE(miss, 4 + 1e-3f);
            }
        }
        // Over 400 draws the tolerance admits about 52 to 100 long throws. The seeds are fixed, so
        // the count does not vary from run to run.
        EXPECT_NEAR(longThrows / static_cast<float>(draws), 0.19f, 0.06f) << "from " << stand.z;
    }
}

} // namespace

} // namespace Zor
