/*
 * Checks when a hit is accepted, what a hit leaves on its victim and what data it carries.
 * CanBeHit is the gate, OnBeHit starts the reaction that closes it, and OnEndBeHit opens it again.
 * DefenseHitRole is followed through the attacker's two actions, which report the target and the
 * AttackInfo. CanBeTraced is a separate question with its own conditions. The tests share the
 * fixture's victim and attacker, except that each gate gets a fresh pair.
 */
#include "tests/fighters/role/RoleHitFixture.h"

#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponUpgrade.h"
#include "game/debug/GM.h"

#include <functional>

namespace Zor {
namespace {

class HitGateTest : public RoleHitTest {};

// One reason a hit is refused, set up on a fresh pair.
struct Gate {
    const char* name;
    // Puts the pair into the refusing state; it may change either role or the shared switch.
    std::function<void(Role* victim, Role* attacker)> close;
    bool noAttacker;
};

TEST_F(HitGateTest, EachGateRefusesTheHitAndAnOpenPairAcceptsIt) {
    const Gate gates[] = {
        {"no attacker", [](Role*, Role*) {}, true},
        {"the attacker drops in", [](Role*, Role* a) { a->isLeafing = true; }, false},
        {"the victim is not set up", [](Role* v, Role*) { v->isInit = false; }, false},
        {"the victim is dead", [](Role* v, Role*) { v->OnDie(); }, false},
        {"the victim is in a reaction", [](Role* v, Role*) { v->beHit = true; }, false},
        {"the user cannot be hit by switch",
         [](Role* v, Role*) {
             // The switch protects only a fighter steered by the user, so both settings are needed
             // for a refusal.
             v->realControll = true;
             Main::Instance->gm->selfCantAtk = true;
         },
         false},
    };
    // An untouched pair has to pass first, or the refusals below would prove nothing.
    EXPECT_TRUE(victim->CanBeHit(attacker));
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.name);
        Role* v = MakeFighter({0, 2, 5});
        Role* a = MakeFighter({3, 2, 5});
        gate.close(v, a);
        EXPECT_FALSE(v->CanBeHit(gate.noAttacker ? nullptr : a));
        // The switch lives on the shared Main instance, not on the pair, so it has to be cleared
        // by hand before the next gate.
        Main::Instance->gm->selfCantAtk = false;
    }
}

TEST_F(HitGateTest, ASecondHitIsRefusedDuringTheReactionAndAcceptedAfterIt) {
    ASSERT_TRUE(victim->CanBeHit(attacker));
    victim->OnBeHit(Hit(0.5f), true);
    EXPECT_FALSE(victim->CanBeHit(attacker));
    // Ends the reaction directly instead of waiting out its half second.
    victim->OnEndBeHit({});
    EXPECT_TRUE(victim->CanBeHit(attacker));
}

TEST_F(HitGateTest, AHitWithoutTimeLeavesTheVictimOpenToTheNextAtOnce) {
    // A hit time of 0 starts no reaction, yet the attacker is still recorded as the last one to
    // hit.
    victim->OnBeHit(Hit(0), true);
    EXPECT_FALSE(victim->BeHit());
    EXPECT_EQ(victim->lastBeHitRole, attacker);
    EXPECT_EQ(victim->hitCDIdx, -1);
    EXPECT_TRUE(victim->CanBeHit(attacker));
}

TEST_F(HitGateTest, ACloneDropsOnlyTheSuctionDetails) {
    AttackInfo info = Hit(0.7f);
    // The fields are given distinctive values so that one the clone forgets would show up as a
    // difference.
    info.damage = 4;
    info.hitYOffset = 0.3f;
    info.bulletHitType = BulletHitType::Boom;
    info.hitPoint = {1, 2, 3};
    info.hitDir = {0, 0, 1};
    info.absorped = true;
    info.absorpedAtk = true;
    info.absorpedAngle = 30;
    info.hitForceDecrease = 0.8f;
    info.bulletId = "Rocket";
    info.notAddEnergy = true;
    info.startPos = {4, 5, 6};
    const AttackInfo copy = info.Clone();
    // Only absorpedAtk and absorpedAngle are reset. The absorped flag set above is carried over,
    // as checked further down.
    EXPECT_FALSE(copy.absorpedAtk);
    EXPECT_EQ(copy.absorpedAngle, 0);
    EXPECT_EQ(copy.attacker, info.attacker);
    EXPECT_EQ(copy.victim, info.victim);
    EXPECT_EQ(copy.damage, 4);
    EXPECT_EQ(copy.hitYOffset, 0.3f);
    EXPECT_EQ(copy.hitObjType, HitObjType::Weapon);
    EXPECT_EQ(copy.bulletHitType, BulletHitType::Boom);
    EXPECT_EQ(copy.hitPoint, info.hitPoint);
    EXPECT_EQ(copy.hitDir, info.hitDir);
    EXPECT_EQ(copy.hitForce, 10);
    EXPECT_TRUE(copy.absorped);
    EXPECT_EQ(copy.hitTime, 0.7f);
    EXPECT_EQ(copy.hitForceDecrease, 0.8f);
    EXPECT_EQ(copy.bulletId, "Rocket");
    EXPECT_TRUE(copy.notAddEnergy);
    EXPECT_EQ(copy.startPos, info.startPos);
}

TEST_F(HitGateTest, TheShieldShoveUsesTheShieldRowsAndIsReportedEvenWithoutATarget) {
    const auto* shield = StaticData::SDWeapon::GetData("Shield");
    const auto* upgrade = StaticData::SDWeaponUpgrade::GetData("Shield_1");
    ASSERT_TRUE(shield && upgrade);
    std::vector<Role*> victims;
    std::vector<AttackInfo> landed;
    // The lambdas fill local vectors by reference, so the attacker must not report a hit after
    // this test's body has ended.
    attacker->HitTargetAction.Add(
        Framework::Callback<Role*>(attacker, [&](Role* v) { victims.push_back(v); }));
    attacker->AtkSuccessAction.Add(
        Framework::Callback<const AttackInfo&>(attacker, [&](const AttackInfo& i) { landed.push_back(i); }));

    // With no target both actions still fire, and the first one passes null, so listeners have to
    // cope with a null role.
    attacker->DefenseHitRole(nullptr);
    ASSERT_EQ(victims.size(), 1u);
    EXPECT_EQ(victims[0], nullptr);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].hitObjType, HitObjType::Shield);
    // Force and time come from the upgrade row, while the force decrease and the height offset
    // come from the weapon row. The values are passed through unchanged, so exact comparison
    // works.
    EXPECT_EQ(landed[0].hitForce, static_cast<float>(upgrade->hitForce));
    EXPECT_EQ(landed[0].hitTime, upgrade->hitTime);
    EXPECT_EQ(landed[0].hitForceDecrease, shield->hitImpulse);
    EXPECT_EQ(landed[0].hitYOffset, shield->hitYOffset);
    // The hit point is the attacker's own position, which is why it exists even without a target.
    EXPECT_EQ(landed[0].hitPoint, attacker->rCurPosRoot->position());

    attacker->DefenseHitRole(victim);
    // The vectors keep the first report, so the second shove is found at index 1.
    ASSERT_EQ(victims.size(), 2u);
    EXPECT_EQ(victims[1], victim);
    EXPECT_TRUE(victim->BeHit());
    EXPECT_EQ(victim->lastBeHitRole, attacker);
}

TEST_F(HitGateTest, HomingBulletsPickOnlyCharactersInPlay) {
    EXPECT_TRUE(victim->CanBeTraced(attacker));
    EXPECT_FALSE(victim->CanBeTraced(victim)) << "never the shooter";
    victim->isLeafing = true;
    EXPECT_FALSE(victim->CanBeTraced(attacker));
    // Each flag is cleared before the next is set, so every refusal has a single cause.
    victim->isLeafing = false;
    victim->absorped = true;
    EXPECT_FALSE(victim->CanBeTraced(attacker));
    victim->absorped = false;
    // Comes last because the test has no step that would bring the fighter back into play.
    victim->OutSide();
    EXPECT_FALSE(victim->CanBeTraced(attacker));
}

} // namespace
} // namespace Zor
