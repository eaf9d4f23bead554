/*
 * Follows a hit reaction from the call that starts it to its end, which comes from its countdown,
 * from the frame step's time limit or from a direct call, and checks who may be hit at all. The
 * fixture supplies victim, attacker and the hit; running frames moves the timers on. Death and
 * locked steps can each keep a reaction going past its time. The stun has a countdown of its own
 * and acts on the input.
 */
#include "RoleHitFixture.h"

#include "game/debug/GM.h"

namespace Zor {
namespace {

TEST_F(RoleHitTest, AHitHoldsTheVictimForItsTimeThenLetsTheRagdollMoveAgain) {
    victim->OnBeHit(Hit(0.5f), true);
    EXPECT_TRUE(victim->BeHit());
    EXPECT_EQ(victim->lastBeHitRole, attacker);
    EXPECT_FALSE(victim->apr->canMove);
    // The index is -1 when no countdown is pending, so any other value means the end of this
    // reaction is scheduled.
    EXPECT_NE(victim->hitCDIdx, -1);
    Run(0.4f);
    EXPECT_TRUE(victim->BeHit());
    Run(0.2f);
    EXPECT_FALSE(victim->BeHit());
    EXPECT_TRUE(victim->apr->canMove);
    EXPECT_EQ(victim->hitCDIdx, -1);
}

TEST_F(RoleHitTest, AHitWithoutTimeEndsInTheCallThatStartsIt) {
    victim->OnBeHit(Hit(0), true);
    EXPECT_FALSE(victim->BeHit());
    EXPECT_TRUE(victim->apr->canMove);
    EXPECT_EQ(victim->hitCDIdx, -1);
}

TEST_F(RoleHitTest, ALongHitEndsAfterThreeSecondsButNotWhileTheStepsAreLocked) {
    victim->OnBeHit(Hit(10), true);
    Run(2.9f);
    EXPECT_TRUE(victim->BeHit());
    Run(0.2f);
    EXPECT_FALSE(victim->BeHit()) << "the frame step's 3-s limit";

    victim->OnBeHit(Hit(10), true);
    // Locking the steps also holds back the 3-s limit, and the hit's own 10 s are far from over
    // after 4 s. Time still counts meanwhile, so the first frame after StartUpdate ends the
    // reaction.
    victim->StopUpdate();
    victim->rInput->SetOuterInput(0, 1);
    Run(4);
    EXPECT_TRUE(victim->BeHit());
    EXPECT_TRUE(victim->rInput->IsMoveInputZero()) << "a locked character runs none of its parts";
    victim->StartUpdate();
    Run(kFrame);
    EXPECT_FALSE(victim->BeHit());
    EXPECT_FALSE(victim->rInput->IsMoveInputZero());
}

TEST_F(RoleHitTest, AHitDeliveredDuringAReactionReplacesItsEnd) {
    victim->OnStartBeHit(Hit(0.5f), true);
    Run(0.3f);
    // This hit lands at 0.3 s and runs until 1.3 s. The check at 0.8 s is past the first hit's end
    // at 0.5 s, the last one at 1.4 s is past both.
    victim->OnStartBeHit(Hit(1), true);
    Run(0.5f);
    EXPECT_TRUE(victim->BeHit()) << "the first hit's countdown no longer ends the reaction";
    Run(0.6f);
    EXPECT_FALSE(victim->BeHit());
}

TEST_F(RoleHitTest, WhoCanBeHit) {
    EXPECT_TRUE(victim->CanBeHit(attacker));
    EXPECT_FALSE(victim->CanBeHit(nullptr));

    attacker->isLeafing = true;
    EXPECT_FALSE(victim->CanBeHit(attacker)) << "a dropping-in attacker";
    attacker->isLeafing = false;

    victim->OnBeHit(Hit(1), true);
    EXPECT_FALSE(victim->CanBeHit(attacker)) << "already in a reaction";
    // Ends the reaction by hand, without running a frame, so the cases below start from an unhurt
    // victim.
    victim->OnEndBeHit({});
    EXPECT_TRUE(victim->CanBeHit(attacker));

    victim->IsDead = true;
    EXPECT_FALSE(victim->CanBeHit(attacker));
    victim->IsDead = false;

    victim->realControll = true;
    main->gm->selfCantAtk = true;
    EXPECT_FALSE(victim->CanBeHit(attacker)) << "the user's character under the debug switch";
    victim->realControll = false;
    EXPECT_TRUE(victim->CanBeHit(attacker));
}

TEST_F(RoleHitTest, ADeadCharactersReactionDoesNotEnd) {
    victim->OnBeHit(Hit(0.5f), true);
    // Death comes after the countdown has started; it runs out at 0.5 s but must leave the
    // reaction as it is.
    victim->IsDead = true;
    Run(1);
    EXPECT_TRUE(victim->BeHit());
}

TEST_F(RoleHitTest, AStunTurnsInputOffForTheRowsHaloTime) {
    victim->rInput->SetOuterInput(1, 0);
    victim->StartHalo();
    EXPECT_TRUE(victim->halo);
    EXPECT_FALSE(victim->rInput->canInput);
    EXPECT_EQ(victim->rInput->outerInputX, 0);
    Run(victim->sdRole->haloTime + 0.1f);
    EXPECT_FALSE(victim->halo);
    EXPECT_TRUE(victim->rInput->canInput);
}

} // namespace
} // namespace Zor
