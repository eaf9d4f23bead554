/*
 * Checks what a fighter's handler does around a hit: it scales the force before the hit starts,
 * pays the attacker energy once it lands, points the kill camera at a victim going out and settles
 * the death. Expected numbers are computed from the weapon and the data tables, so they follow the
 * shipped data. The hit that came before tells who gets the credit, so the tests land a hit before
 * they send a fighter out or let it die.
 */
#include "tests/fighters/handlers/HandlerFixture.h"

#include "data/static/SDConstant.h"
#include "data/static/SDWeaponBigMove.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/role/handlers/MainPlayerHandler.h"
#include "fighters/weapons/RoleWeaponData.h"
#include "fighters/weapons/WeaponData.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/HitCamera.h"

using namespace Zor;

namespace {

// The user's fighter and a computer fighter, both holding a bat, and a rooster.
class FighterHandlerTest : public HandlerFixture {
protected:
    void SetUp() override {
        // The base builds the slots and loads the tables, so it has to run before the fighters are
        // spawned into those slots.
        HandlerFixture::SetUp();
        user = SpawnFighter(self(), {-2, 0.02f, 0});
        rival = SpawnFighter(*computer, {2, 0.02f, 0});
        rooster = Spawn("Rooster", RoleType::LitAnimal, {0, 0.02f, 4});
        ASSERT_TRUE(user && rival && rooster);
        ASSERT_TRUE(user->GenerWeapon("Bat") && rival->GenerWeapon("Bat"));
        Step(5);
    }
    // The force left of a hit of 100 on the victim from the attacker.
    static float ForceOn(Role* victim, Role* attacker) {
        // The handler rewrites the info in place, so the force is read back from it after the
        // call. The info is new for each call, and no factor carries over to the next.
        AttackInfo info = Hit(attacker, victim);
        victim->rHandler->BeforeStartBeHit(info, true);
        return info.hitForce;
    }

    Role* user = nullptr;
    Role* rival = nullptr;
    Role* rooster = nullptr;
};

TEST_F(FighterHandlerTest, AHitsForceTakesAComputerAttackersWeaponDecayAndTheVictimsSuperSkillFactor) {
    const float decay = rival->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitForceDecay);
    ASSERT_GT(decay, 0);
    // A decay of 1 would leave 100 at 100 and hide whether it was applied. With 0.8, the
    // computer's hit would arrive as 80.
    ASSERT_NE(decay, 1);
    EXPECT_FLOAT_EQ(ForceOn(user, rival), 100 * decay) << "a computer attacker's weapon decays the force";
    EXPECT_FLOAT_EQ(ForceOn(rival, user), 100) << "the user's hits keep theirs";
    EXPECT_FLOAT_EQ(ForceOn(user, rooster), 100) << "an attacker without a weapon has no decay";
    EXPECT_FLOAT_EQ(ForceOn(user, nullptr), 100);

    // The rooster attacks here because it brings no decay, which leaves the victim's super skill
    // factor as the only change to the 100.
    const StaticData::SDWeaponBigMove* bigMove = user->rWeapon->curRoleWeaponData()->data->sdBigMove;
    ASSERT_NE(bigMove, nullptr);
    user->rWeapon->IsInBigMove = true;
    EXPECT_FLOAT_EQ(ForceOn(user, rooster), 100 * bigMove->beHitForceMulti) << "in a super skill";
    user->rWeapon->IsInBigMove = false;
}

TEST_F(FighterHandlerTest, ALandedHitEarnsEnergyByItsVictim) {
    // The same multiplier applies to each case below: with 0.5, the rooster's 5 would earn 2.5. A
    // missing constant counts as 1.
    const float multi = StaticData::SDConstant::GetFloat("AIBigMoveEnergyMulti").value_or(1) *
                        Role::AIEnergyLvlFactor(rival->rWeapon->GetWeaponLvl());
    // A shove is paid from the shield's own row, not from the bat the attacker holds.
    const float shieldGain = StaticData::SDWeaponUpgrade::GetPropertyValue(
        StaticData::SDWeaponUpgrade::GetData("Shield_1"), static_cast<int>(EWeaponProperty::energyPlus));
    struct Case {
        const char* name;
        Role* victim;
        HitObjType kind;
        bool notAddEnergy;
        float gain;
    };
    const Case cases[] = {
        {"a rooster", rooster, HitObjType::Weapon, false, 5},
        {"a fighter", user, HitObjType::Weapon, false,
         rival->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::energyPlus)},
        {"a fighter shoved by the shield", user, HitObjType::Shield, false, shieldGain},
        {"a hit that earns nothing", user, HitObjType::Weapon, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rival->curEnergy = 0;
        AttackInfo info = Hit(rival, c.victim);
        info.hitObjType = c.kind;
        info.notAddEnergy = c.notAddEnergy;
        rival->OnHitTarget(info);
        EXPECT_FLOAT_EQ(rival->curEnergy, c.gain * multi);
    }
}

TEST_F(FighterHandlerTest, TheKillCameraShowsOnlyTheUsersVictimsGoingOut) {
    auto* camera = engine::GameObject::Create("HitCamera")->AddComponent<HitCamera>();
    main->cameraMng->hitCamera = camera;
    // The slot lives on the stack while the dictionary holds its plain address, so the entry is
    // erased at the end of the test. Index 2 is the first one the fixture leaves free.
    Player other(2, false);
    main->playersDic[2] = &other;
    Role* third = SpawnFighter(other, {6, 0.02f, 0});
    ASSERT_NE(third, nullptr);

    // The computer's victim goes out first, while the camera has no target yet; after the user's
    // victim, an empty target could no longer be expected.
    third->OnBeHit(Hit(rival, third), true);
    third->OutSide();
    EXPECT_TRUE(third->IsOutside);
    EXPECT_EQ(camera->targetRole.get(), nullptr) << "a computer's victim is not shown";

    rival->OnBeHit(Hit(user, rival), true);
    rival->OutSide();
    EXPECT_EQ(camera->targetRole.get(), rival);
    main->playersDic.erase(2);
}

TEST_F(FighterHandlerTest, AFighterDiesOnceAndCreditsItsKiller) {
    rival->OnBeHit(Hit(user, rival), true);
    rival->OnDie();
    // Dying again must change nothing: the kill count stays at 1.
    rival->OnDie();
    EXPECT_TRUE(rival->IsDead);
    EXPECT_EQ(user->killCount, 1);
    EXPECT_EQ(rival->lastBeHitRole.get(), nullptr);
    EXPECT_FALSE(rival->rAI->canThinking);
}

} // namespace
