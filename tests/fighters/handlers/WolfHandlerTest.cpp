/*
 * Checks the wolf's handler through a whole ride: counted hits stun the wolf, a fighter staying in
 * touch with it starts a countdown, and when that ends the fighter's slot switches to the wolf. A
 * second countdown then gives the slot its first fighter back. The tests step time just short of
 * and just past these waits, and break in with a leave or a death to see that the countdowns and
 * the ring go too. The stun has to come before the touch, since a wolf that is not stunned ignores
 * it.
 */
#include "tests/fighters/handlers/HandlerFixture.h"

#include "data/static/SDRole.h"
#include "data/static/SDWildAnimal.h"
#include "fighters/role/handlers/WildAnimalHandler.h"

using namespace Zor;

namespace {

// A wolf on the arena and the user's fighter beside it; the wolf's stun is counted by the user's hits.
class WolfHandlerTest : public HandlerFixture {
protected:
    void SetUp() override {
        HandlerFixture::SetUp();
        user = SpawnFighter(self(), {-2, 0.02f, 0});
        wolf = Spawn("Wolf", RoleType::WildAnimal, {2, 0.02f, 0});
        ASSERT_TRUE(user && wolf);
        handler = dynamic_cast<WildAnimalHandler*>(wolf->rHandler.get());
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(handler->sdAnimal, nullptr);
        Step(20);
    }
    // Hits the wolf until it is stunned; the number of hits it took.
    int StunWolf() {
        int hits = 0;
        // The limit of 20 ends the loop if the stun does not come. With a hitHaloCount of 3, the
        // third hit sets halo and 3 is returned.
        while (!wolf->halo && hits < 20) {
            EXPECT_TRUE(wolf->CanBeHit(user));
            wolf->OnBeHit(Hit(user, wolf), true);
            ++hits;
        }
        return hits;
    }
    // The user's fighter stands in touch with the stunned wolf.
    void TouchWolf() { wolf->OnOtherRoleTriggerEnter(PickCollider(user), user); }

    Role* user = nullptr;
    Role* wolf = nullptr;
    WildAnimalHandler* handler = nullptr;
};

TEST_F(WolfHandlerTest, TheCountedHitStunsTheWolfWhichCannotBeHitUntilTheStunEndsAndTheCountRestarts) {
    const int count = handler->sdAnimal->hitHaloCount;
    // With a count of 1 the first hit would stun the wolf even if old hits were still counted, so
    // the restart could not be seen.
    ASSERT_GT(count, 1);
    EXPECT_EQ(StunWolf(), count);
    // The counter is already 0 when the stun begins, not only when it ends.
    EXPECT_EQ(handler->beHitTime, 0);
    EXPECT_EQ(wolf->rAI->aiAction, RoleAIAction::Halo) << "the wolf's AI is stunned too";
    EXPECT_FALSE(wolf->CanBeHit(user)) << "a stunned wolf cannot be hit";

    StepSeconds(wolf->sdRole->haloTime + 0.1f);
    ASSERT_FALSE(wolf->halo);
    // Its AI, past the stun, hunts, stands or wanders: it may no longer be seized.
    const RoleAIAction after = wolf->rAI->aiAction;
    EXPECT_TRUE(after == RoleAIAction::Attack || after == RoleAIAction::Idle || after == RoleAIAction::HangOut)
        << static_cast<int>(after);
    EXPECT_EQ(StunWolf(), count) << "the count started again from 0";
}

TEST_F(WolfHandlerTest, HitsPushTheWolfLessByItsRow) {
    AttackInfo info = Hit(user, wolf, 200);
    handler->BeforeStartBeHit(info, true);
    // The row's value is the share taken off the force: 0.25 would leave 150 of 200. The rooster's
    // handler instead copies its field of this name into the hit.
    EXPECT_FLOAT_EQ(info.hitForce, 200 * (1 - handler->sdAnimal->hitForceDecrease));
}

TEST_F(WolfHandlerTest, StayingInTouchForTheWaitTakesTheStunnedWolfOverAndLeavingEarlyCallsItOff) {
    TouchWolf();
    EXPECT_EQ(handler->tryPickedPlayer, nullptr) << "a wolf that is not stunned cannot be taken";

    StunWolf();
    TouchWolf();
    EXPECT_EQ(handler->tryPickedPlayer, &self());
    EXPECT_TRUE(ring->shown);
    EXPECT_FLOAT_EQ(ring->seconds, WildAnimalHandler::kTryCtrlTime);
    // The second touch stands for another bone, so two leaves are needed to break contact. The
    // touch made before the stun does not count towards them.
    TouchWolf();
    StepSeconds(0.6f);
    wolf->OnOtherRoleTriggerLeave(PickCollider(user), user);
    EXPECT_TRUE(ring->shown) << "still in touch with another bone";
    wolf->OnOtherRoleTriggerLeave(PickCollider(user), user);
    EXPECT_FALSE(ring->shown) << "leaving early closes the ring";
    // Time goes on after the leave to show that the cancelled countdown does not hand over the
    // wolf later.
    StepSeconds(1);
    EXPECT_EQ(self().curRole.get(), user) << "and the take-over is off";
    EXPECT_TRUE(wolf->halo) << "the wolf is still stunned";

    // A new touch starts the wait from the beginning: 0.1 seconds before its end the slot still
    // has the user, and 0.1 seconds after it the wolf.
    TouchWolf();
    StepSeconds(WildAnimalHandler::kTryCtrlTime - 0.1f);
    EXPECT_EQ(self().curRole.get(), user);
    StepSeconds(0.2f);
    EXPECT_EQ(self().curRole.get(), wolf);
    EXPECT_TRUE(wolf->realControll);
    EXPECT_FALSE(wolf->halo) << "taking control ends the stun";
    EXPECT_FALSE(wolf->rAI->canThinking);
    EXPECT_FALSE(ring->shown);
    EXPECT_FALSE(user->gameObject()->activeSelf()) << "the user's fighter waits hidden";
    EXPECT_TRUE(user->lockUpdate);
}

TEST_F(WolfHandlerTest, AfterTheControlTimeTheFighterComesBackInFrontOfTheWolfRaisedByItsNavHeight) {
    StunWolf();
    TouchWolf();
    StepSeconds(WildAnimalHandler::kTryCtrlTime + 0.1f);
    ASSERT_EQ(self().curRole.get(), wolf);
    wolf->rAI->navHeight = 0.7f;
    int steps = 0;
    // Ten spare steps stop the loop if the fighter does not come back. With a control time of 10
    // seconds and steps of 0.02, that is 510 steps.
    const int limit = static_cast<int>(handler->sdAnimal->ctrlTime / kStep) + 10;
    // The slot is compared first, so steps is not raised once the fighter is back and equals the
    // number of steps really taken.
    while (self().curRole.get() == wolf && steps++ < limit) {
        Step();
    }
    ASSERT_EQ(self().curRole.get(), user);
    // Up to 0.1 seconds of the ride had passed before counting began, as the wait was overstepped
    // by that much; the 0.2 allows for this and for rounding to whole steps.
    EXPECT_GT(static_cast<float>(steps) * kStep, handler->sdAnimal->ctrlTime - 0.2f) << "not before the control time";
    const engine::Transform& root = *wolf->rCurPosRoot;
    // The loop stops on the step that switches back, so the wolf has not moved on yet. A wolf at
    // (1, 0, 0) facing +z puts the fighter at (1, 0.7, 2).
    ExpectNear(user->rCurPosRoot->position(), root.position() + glm::vec3(0, 0.7f, 0) + root.forward() * 2.0f,
               "two units in front of the wolf");
    EXPECT_TRUE(user->gameObject()->activeSelf());
    EXPECT_FALSE(user->lockUpdate);
    EXPECT_FALSE(wolf->controlledByPlayer) << "the wolf is free again";
}

TEST_F(WolfHandlerTest, AWolfDyingDuringAPendingTakeOverLeavesNoCountdownAndNoRing) {
    StunWolf();
    TouchWolf();
    // A countdown counts as live only after a pass has taken it in, so one step is needed before
    // it is checked.
    Step();
    // The index is copied before the death, so that the later check asks for this same countdown
    // whatever the handler does to its field.
    const int pending = handler->tryCtrlIdx;
    ASSERT_TRUE(IsLive(pending));
    wolf->OnDie();
    EXPECT_FALSE(IsLive(pending));
    EXPECT_FALSE(ring->shown);
    // The reference turns false when the object is destroyed, which the plain wolf pointer cannot
    // show.
    const engine::Ref<Role> gone = wolf;
    StepSeconds(WildAnimalHandler::kTryCtrlTime + 0.5f);
    EXPECT_FALSE(gone) << "a dead wolf's object goes";
    EXPECT_EQ(self().curRole.get(), user) << "no slot takes a wolf that has gone";
}

TEST_F(WolfHandlerTest, TheUsersFighterDiesWithTheUsersWolf) {
    StunWolf();
    TouchWolf();
    StepSeconds(WildAnimalHandler::kTryCtrlTime + 0.1f);
    ASSERT_EQ(self().curRole.get(), wolf);
    const int back = handler->backToInitRoleIdx;
    // The return countdown runs during the ride. It has to end with the wolf, as the death itself
    // already gives the slot its fighter back.
    ASSERT_TRUE(IsLive(back));
    wolf->OnDie();
    EXPECT_FALSE(IsLive(back));
    EXPECT_EQ(self().curRole.get(), user);
    EXPECT_TRUE(user->IsDead) << "the fighter falls with the wolf it rode";
    EXPECT_TRUE(self().isDead);
    StepSeconds(handler->sdAnimal->ctrlTime + 1);
    EXPECT_EQ(self().curRole.get(), user);
}

TEST_F(WolfHandlerTest, AComputerSlotsFighterStaysOutOfPlayWhenItsWolfDies) {
    Role* rival = SpawnFighter(*computer, {2, 0.02f, -3});
    ASSERT_NE(rival, nullptr);
    StunWolf();
    // TouchWolf speaks for the user's fighter, so the rival's touch is sent directly.
    wolf->OnOtherRoleTriggerEnter(PickCollider(rival), rival);
    EXPECT_FALSE(ring->shown) << "only the user sees the ring";
    StepSeconds(WildAnimalHandler::kTryCtrlTime + 0.1f);
    ASSERT_EQ(computer->curRole.get(), wolf);
    EXPECT_EQ(wolf->rAI->aiType, static_cast<RoleAIType>(rival->sdRole->aiType))
        << "the wolf thinks with its rider's mind";
    EXPECT_TRUE(wolf->rAI->canThinking);
    wolf->OnDie();
    EXPECT_TRUE(computer->isDead);
    // Waiting past the control time shows that no leftover return countdown puts the rival back on
    // the arena.
    StepSeconds(handler->sdAnimal->ctrlTime + 1);
    EXPECT_FALSE(rival->gameObject()->activeSelf());
    EXPECT_FALSE(rival->controlledByPlayer);
}

TEST_F(WolfHandlerTest, AComputerSlotsFighterThinksAgainWhenItsRideEnds) {
    Role* rival = SpawnFighter(*computer, {2, 0.02f, -3});
    ASSERT_NE(rival, nullptr);
    EXPECT_FALSE(rival->rAI->canThinking)
        << "a slot taking its first fighter leaves it thinking only from game start";
    // There is no game start here to switch thinking on, so it is done by hand. Otherwise the last
    // check could not tell a restored mind from one that was off all along.
    rival->rAI->SetCanThinking(true);
    ASSERT_TRUE(rival->rAI->canThinking) << "as in play";
    StunWolf();
    wolf->OnOtherRoleTriggerEnter(PickCollider(rival), rival);
    StepSeconds(WildAnimalHandler::kTryCtrlTime + 0.1f);
    ASSERT_EQ(computer->curRole.get(), wolf);
    EXPECT_FALSE(rival->rAI->canThinking) << "the hidden fighter waits without a mind";
    // The ride began up to 0.1 seconds before this point, so a full control time from here reaches
    // past its end.
    StepSeconds(handler->sdAnimal->ctrlTime);
    ASSERT_EQ(computer->curRole.get(), rival);
    EXPECT_TRUE(rival->gameObject()->activeSelf());
    EXPECT_TRUE(rival->rAI->canThinking) << "back on its feet, it thinks at once";
}

} // namespace
