#include "tests/ai/controller/ControllerFixture.h"

#include "ai/states/RoleAIFSM.h"
#include "ai/states/RoleTraceState.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/PosUtility.h"

#include <glm/geometric.hpp>

namespace Zor {
namespace {

class RoleAIAttackTest : public ControllerFixture {
protected:
    // The fighter, held by a computer slot as in a round, takes the weapon in hand.
    static bool Arm(Role* fighter, const std::string& weapon) {
        fighter->controlledByPlayer = true;
        fighter->GenerWeapon(weapon);
        return fighter->rWeapon->GetCurWeapon() != nullptr;
    }
};

// The signed angle in degrees from a to b about up.
float TurnFrom(const glm::vec3& a, const glm::vec3& b) {
    const float angle = Framework::PosUtility::SignedAngleBetween(a, b, {0, 1, 0});
    return angle > 180 ? angle - 360 : angle;
}

// With no weapon in hand a fighter has no attack range: CanAtk answers false even at arm's length.
TEST_F(RoleAIAttackTest, WithoutAWeaponNoTargetCanBeAttacked) {
    Role* self = Fighter(kWest);
    Role* target = Fighter(kWest + glm::vec3(1, 0, 0));
    ASSERT_TRUE(self && target);
    ASSERT_EQ(self->rWeapon->GetCurWeapon(), nullptr);
    EXPECT_FALSE(AI(self).CanAtk(target));
    EXPECT_FALSE(AI(self).CanAtk(nullptr));
    EXPECT_EQ(AI(self).atkWeaponShootPointOffset(), 0);
}

// A spear (attack radius 3) reaches a fighter 2 m away on the same floor, recording the mesh point
// under it as the melee attack point; not one 5 m away, nor one standing a metre higher.
TEST_F(RoleAIAttackTest, AMeleeWeaponReachesItsRadiusOnTheSameFloor) {
    Role* self = Fighter(kWest);
    Role* close = Fighter(kWest + glm::vec3(2, 0, 0));
    Role* away = Fighter(kWest + glm::vec3(0, 0, 5));
    ASSERT_TRUE(self && close && away);
    ASSERT_TRUE(Arm(self, "Spear"));
    ASSERT_FALSE(self->rWeapon->GetCurWeapon()->canShoot);
    RoleAI& ai = AI(self);
    EXPECT_TRUE(ai.CanAtk(close));
    EXPECT_LT(glm::distance(ai.selfAtkTargetPoint, AI(close).navPosition), 0.3f);
    EXPECT_FALSE(ai.CanAtk(away));
    AI(close).navHeight += 1;
    EXPECT_FALSE(ai.CanAtk(close)) << "another floor";
}

// While attacking, the aim sways across the row's whole half range (15 degrees) and never beyond it,
// and the shooting direction is the direction to the target turned by the sway.
TEST_F(RoleAIAttackTest, TheAimSwaysBackAndForthWithinTheAngleOffset) {
    Role* self = Fighter(kWest);
    Role* target = Fighter(kWest + glm::vec3(6, 0, 2));
    ASSERT_TRUE(self && target);
    RoleAI& ai = AI(self);
    const float offset = ai.aiVariables.atkAngleOffset;
    ASSERT_FLOAT_EQ(offset, 15);
    ai.SetTargetRole(target);
    ai.StartAtk();
    ASSERT_TRUE(ai.inAtk);
    float low = 0;
    float high = 0;
    int turns = 0;
    float lastGoal = ai.curFinalShootDirOffsetAngle;
    for (int i = 0; i < 20 * 60; ++i) {
        ai.OnUpdate();
        const float sway = ai.shootAtkDirOffsetAngle;
        ASSERT_LE(std::abs(sway), offset + 1e-4f) << "frame " << i;
        low = std::min(low, sway);
        high = std::max(high, sway);
        if (ai.curFinalShootDirOffsetAngle != lastGoal) {
            ++turns;
            lastGoal = ai.curFinalShootDirOffsetAngle;
        }
        const glm::vec3 toTarget = Root(target) - Root(self);
        ASSERT_NEAR(TurnFrom({toTarget.x, 0, toTarget.z}, ai.shootAtkDir), sway, 1e-2f) << "frame " << i;
    }
    EXPECT_LT(low, -offset / 1.1f);
    EXPECT_GT(high, offset / 1.1f);
    EXPECT_GE(turns, 4) << "back and forth";

    ai.TryStopAtk();
    EXPECT_FALSE(ai.inAtk);
    EXPECT_FALSE(ai.targetRole);
}

// The chase attacks once its own target is in reach, and the attack goes at the nearest attackable
// fighter, not necessarily the target it chased.
TEST_F(RoleAIAttackTest, TheTraceAttacksTheNearestOnceItsTargetIsInReach) {
    Role* self = Fighter(kWest);
    Role* chased = Fighter(kWest + glm::vec3(2.5f, 0, 0));
    Role* nearest = Fighter(kWest + glm::vec3(0, 0, 1.5f));
    ASSERT_TRUE(self && chased && nearest);
    ASSERT_TRUE(Arm(self, "Spear"));
    RoleAI& ai = AI(self);
    // Started, then left to the test: the tree's first think has already picked an intention.
    ai.AfterGameStart();
    ai.SetCanThinking(false);
    ai.SetAIAction(RoleAIAction::None);
    ai.TryStopAtk();
    ai.UpdateFSM();
    ai.SetTargetRole(chased);
    ASSERT_TRUE(ai.CanAtk(chased));
    ai.SetAIAction(RoleAIAction::Attack);
    ASSERT_EQ(ai.aiFSM->curStateId(), 2);
    EXPECT_TRUE(ai.inAtk);
    EXPECT_EQ(ai.targetRole.get(), nearest);

    // Out of reach of its target the chase walks to it instead.
    ai.TryStopAtk();
    ai.SetAIAction(RoleAIAction::None);
    self->rCurPosRoot->SetPosition(kWest + glm::vec3(0, 1, 8));
    ai.OnUpdate();
    ai.UpdateFSM();
    ai.SetTargetRole(chased);
    ai.SetAIAction(RoleAIAction::Attack);
    EXPECT_FALSE(ai.inAtk);
    EXPECT_TRUE(ai.targetRole);
    EXPECT_TRUE(ai.HasTargetPoint());
}

} // namespace
} // namespace Zor
