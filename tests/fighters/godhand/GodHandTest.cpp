/*
 * Follows a rescue hand from its call to its disappearance, timing the states by counting frames.
 * A bounce goes from addForce to loose and is then gone. A lift goes through moveToTarget and
 * grabTarget, holds the character while carrying it, and then lets go in the same loose state.
 * Holding changes the character's root joint and bone layers, so the lift tests check that these
 * are restored however the hand ends. The character keeps a reference to its current hand, which
 * must clear before another can come.
 */
#include "GodHandFixture.h"

#include "engine/animation/AnimatorController.h"

#include <string>

using Zor::GodHand;
using Zor::GodHandType;

namespace {

bool Playing(const GodHand& hand, const char* state) {
    return hand.anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}

class GodHandTest : public GodHandFixture {};

TEST_F(GodHandTest, ABounceSwatsTheCharacterAway0_8sAfterItCameAndIsGone1_5sLater) {
    GodHand* hand = CallHand(GodHandType::addFroce);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->state, GodHand::State::addForce);
    const glm::vec3 dir = hand->randomDir;
    EXPECT_NEAR(glm::length(dir), 1, 1e-5f);
    EXPECT_EQ(dir.y, 0);
    ExpectNear(hand->bounceCenter->transform()->position(), RootPos(), "the swat's point is at the character");
    EXPECT_GT(glm::dot(hand->transform()->forward(), dir), 0.999f) << "the hand swats along the push";

    const glm::vec3 before = RootPos();
    // RunUntil gives up after 2 seconds and returns that full count, so a hand that never lets go
    // fails the time check instead of hanging the test.
    const int pushFrames = RunUntil(*hand, GodHand::State::loose, 2);
    EXPECT_NEAR(pushFrames * kStep, 0.8f, 0.021f);
    EXPECT_TRUE(Playing(*hand, "bounce"));
    EXPECT_LT(glm::length(RootPos() - before), 0.3f) << "nothing pushed before the swat landed";
    Run(0.2f);
    // The dot product measures only the movement along the push, so sliding sideways or falling
    // doesn't count.
    EXPECT_GT(glm::dot(RootPos() - before, dir), 1) << "pushed along the hand's direction";

    // The 0.2 seconds already run since the swat belong to the 1.5, so about 1.3 more are expected
    // from the loop.
    const int goneFrames = Frames(0.2f) + RunUntilHandsGone(3);
    EXPECT_TRUE(Hands().empty());
    EXPECT_NEAR(goneFrames * kStep, 1.5f, 0.041f);
    EXPECT_FALSE(role->godHand);
}

TEST_F(GodHandTest, ALiftComesDownTakesTheCharacterCarriesItTowardTheCentreAndLetsGo) {
    GodHand* hand = CallHand(GodHandType::moveUp);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->state, GodHand::State::moveToTarget);
    EXPECT_EQ(hand->anim->speed, 0) << "the open hand is frozen on the way down";
    ExpectNear(hand->grabCenter->transform()->position(), RootPos() + glm::vec3(0, 10, 0), "starts 10 above");
    // The arena's centre is at x = 20 and the character stands near x = 0, so the flat way to it
    // is +x.
    ExpectNear(hand->randomDir, {1, 0, 0}, "toward the centre");

    // Its point closes in at 5 a second until it is within 0.2 of the root.
    const int approach = RunUntil(*hand, GodHand::State::grabTarget, 4);
    // The point starts 10 away and stops at 0.2, so at 5 a second the way down takes 9.8 / 5 =
    // 1.96 seconds.
    EXPECT_NEAR(approach * kStep, (10 - 0.2f) / 5, 0.1f);
    EXPECT_LT(glm::distance(hand->grabCenter->transform()->position(), RootPos()), 0.3f);
    EXPECT_TRUE(Playing(*hand, "takeRole"));
    EXPECT_EQ(hand->anim->speed, 1);

    // The fingers close for the state's one second before the character is held.
    Run(0.96f);
    EXPECT_FALSE(hand->grabbing);
    ExpectFree();
    Run(0.06f);
    ASSERT_TRUE(hand->grabbing);
    ExpectHeldBy(*hand);

    const glm::vec3 heldAt = RootPos();
    const int lift = RunUntil(*hand, GodHand::State::loose, 3);
    EXPECT_NEAR(lift * kStep, 1.5f, 0.041f);
    EXPECT_GT(RootPos().y - heldAt.y, 4) << "lifted";
    EXPECT_GT(RootPos().x - heldAt.x, 4) << "toward the centre";
    EXPECT_TRUE(Playing(*hand, "looseRole"));
    ExpectFree();

    // Again a bracket, now around the 1.5 seconds of letting go: the hand is still there at 1.46
    // and gone at 1.52.
    Run(1.46f);
    EXPECT_EQ(Hands().size(), 1u);
    Run(0.06f);
    EXPECT_TRUE(Hands().empty());
    // Let go, the character falls back onto the ground it stood on.
    Run(3);
    // Only the height is compared, since the lift has carried the character away from its old
    // spot.
    EXPECT_NEAR(RootPos().y, standingRoot.y, 0.5f);
}

// However a lift ends while the character is held, the character gets its joint and layers back:
// they would otherwise carry into its next game.
enum class HandEnd { Destroyed, CharacterDead, CharacterOutside };

// The result becomes part of a gtest test name, so it must be unique and made of letters, digits
// or underscores. A new ending needs its own case, as the empty fallback is not a valid name.
const char* EndName(HandEnd end) {
    switch (end) {
    case HandEnd::Destroyed:
        return "Destroyed";
    case HandEnd::CharacterDead:
        return "CharacterDead";
    case HandEnd::CharacterOutside:
        return "CharacterOutside";
    }
    return "";
}

class GodHandEndTest : public GodHandFixture, public ::testing::WithParamInterface<HandEnd> {};

TEST_P(GodHandEndTest, AHandThatEndsMidLiftLetsTheCharacterGo) {
    GodHand* hand = CallHand(GodHandType::moveUp);
    ASSERT_NE(hand, nullptr);
    RunUntil(*hand, GodHand::State::grabTarget, 4);
    // Past the one second in which the fingers close, so the character is held. The half second
    // that follows is well inside the 1.5 seconds of the lift.
    Run(1.1f);
    ASSERT_TRUE(hand->grabbing);
    Run(0.5f);
    switch (GetParam()) {
    case HandEnd::Destroyed:
        engine::Destroy(hand->gameObject());
        break;
    case HandEnd::CharacterDead:
        role->IsDead = true;
        break;
    case HandEnd::CharacterOutside:
        role->IsOutside = true;
        break;
    }
    // One frame has to be enough for the hand to notice the ending, free the character and
    // disappear.
    Frame();
    EXPECT_TRUE(Hands().empty());
    EXPECT_FALSE(role->godHand);
    ExpectFree();
}

INSTANTIATE_TEST_SUITE_P(GodHand, GodHandEndTest,
                         ::testing::Values(HandEnd::Destroyed, HandEnd::CharacterDead, HandEnd::CharacterOutside),
                         [](const auto& info) { return std::string(EndName(info.param)); });

// A template whose states do not play (speed 0) would keep its hand waiting for ever, and its
// character could never have another; the waits fall back to one second.
class GodHandStillAnimationTest : public GodHandFixture, public ::testing::WithParamInterface<GodHandType> {};

TEST_P(GodHandStillAnimationTest, AStateOfSpeedZeroWaitsOneSecondAndTheHandStillEnds) {
    auto controller = engine::Assets::Load<engine::AnimatorController>("Assets/ABData/Prefabs/CommonItems/GodHand.controller");
    ASSERT_TRUE(controller);
    // The speeds must be changed before the hand is made, so that it starts out with states that
    // don't play.
    for (engine::AnimatorState& state : controller->states) {
        state.speed = 0;
    }
    GodHand* hand = CallHand(GetParam());
    ASSERT_NE(hand, nullptr);
    if (GetParam() == GodHandType::addFroce) {
        // The swat lands at 0.8 of its state's time, so the fallback of one second puts it at 0.8
        // seconds.
        EXPECT_NEAR(RunUntil(*hand, GodHand::State::loose, 3) * kStep, GodHand::kFallbackStateTime * 0.8f, 0.021f);
    } else {
        RunUntil(*hand, GodHand::State::grabTarget, 4);
        Run(0.96f);
        EXPECT_FALSE(hand->grabbing);
        Run(0.06f);
        EXPECT_TRUE(hand->grabbing);
    }
    RunUntilHandsGone(6);
    ASSERT_TRUE(Hands().empty());
    ExpectFree();
    EXPECT_NE(CallHand(GodHandType::addFroce), nullptr) << "a later hand can come";
}

INSTANTIATE_TEST_SUITE_P(GodHand, GodHandStillAnimationTest,
                         ::testing::Values(GodHandType::addFroce, GodHandType::moveUp), [](const auto& info) {
                             return std::string(info.param == GodHandType::addFroce ? "Bounce" : "Lift");
                         });

TEST_F(GodHandTest, ASecondHandComesOnlyOnceTheFirstIsGone) {
    GodHand* first = CallHand(GodHandType::addFroce);
    ASSERT_NE(first, nullptr);
    // Called directly because CallHand returns whatever hand the character has, which here would
    // be the first one and look like success.
    role->StartGodHand(GodHandType::moveUp);
    EXPECT_EQ(Hands().size(), 1u);
    EXPECT_EQ(role->godHand.get(), first);
    // A bounce lasts 0.8 + 1.5 = 2.3 seconds, and the extra 0.1 covers rounding to whole frames.
    Run(2.4f);
    ASSERT_TRUE(Hands().empty());
    GodHand* second = CallHand(GodHandType::moveUp);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->type, GodHandType::moveUp);
    EXPECT_EQ(Hands().size(), 1u);
}

} // namespace
