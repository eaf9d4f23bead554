#include "../weapons/holder/HolderFixture.h"

#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/weapons/WeaponData.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/Callback.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using Zor::BigMoveType;
using Zor::EWeaponProperty;
using Zor::Role;
using Zor::RoleType;
using Zor::RoleWeapon;
using Zor::Weapon;

constexpr float kFloatMax = std::numeric_limits<float>::max();

// Computer fighters (row "VuroVir", weapon level 1) in an arena battle, each with a weapon of the shipped
// tables, whose super skills are set off by filling their energy bars.
class BigMoveTest : public HolderFixture {
protected:
    Role* Fighter(const glm::vec3& position, const std::string& weaponId) {
        Role* role = SpawnHolder(position, RoleType::MainPlayer, "VuroVir");
        role->controlledByPlayer = true;
        role->rWeapon->SetCanAtk(true, true);
        role->GetItem(MakeWeapon(weaponId));
        EXPECT_TRUE(role->rWeapon->HasWeapon()) << weaponId;
        return role;
    }
    // A gain far above the bar's full mark.
    static void Fill(Role* role) { role->AddEnergy(100000, false); }
    // Seconds left of the fighter's super skill.
    float SkillLeft(const Role* role) const {
        return main->countdownHelper->GetResumeTime(role->rWeapon->bigMoveCountDownIdx);
    }
    // What every way out of a super skill leaves behind.
    static void ExpectEnded(const Role* role, const std::string& how) {
        const RoleWeapon* holder = role->rWeapon.get();
        EXPECT_FALSE(holder->IsInBigMove) << how;
        EXPECT_EQ(holder->curBigMoveType, BigMoveType::Null) << how;
        EXPECT_FLOAT_EQ(role->curEnergy, 0) << how << ": the bar is emptied";
        EXPECT_EQ(holder->bigMoveCountDownIdx, -1) << how << ": the countdown is gone";
        EXPECT_EQ(role->apr->speedBuffs.count("BigMove"), 0u) << how << ": the walking speed is back";
    }
    static float Param(EWeaponProperty property, const RoleWeapon* holder) {
        return holder->GetWeaponUpdgradeData(property);
    }
};

// The hit that fills the bar is capped at the full mark and starts the skill in the same call: the aura
// on the root bone, the row's walking speed and the weapon's glow. The bar drains over the skill's length,
// and the skill ends with it.
TEST_F(BigMoveTest, AFullBarStartsTheSkillAtOnceAndItDrainsOverItsLength) {
    Role* fighter = Fighter({0, 5, 0}, "Bazooka");
    RoleWeapon* holder = fighter->rWeapon.get();
    const float max = fighter->maxEnergy();
    ASSERT_GT(max, 0);
    Fill(fighter);
    EXPECT_FLOAT_EQ(fighter->curEnergy, max);
    ASSERT_TRUE(holder->IsInBigMove) << "the filling gain starts the skill";
    EXPECT_EQ(holder->curBigMoveType, BigMoveType::EndlessShoot);
    ASSERT_TRUE(holder->bigMoveEft);
    EXPECT_EQ(holder->bigMoveEft->transform()->parent(), fighter->apr->Root->transform());
    const StaticData::SDWeaponBigMove* row = StaticData::SDWeaponBigMove::GetData("BM_Endless");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(fighter->apr->speedBuffs.at("BigMove"), row->speedMulti);
    Weapon* gun = holder->GetCurWeapon();
    EXPECT_TRUE(gun->endlessShoot) << "a gun's volleys repeat without end";
    EXPECT_FLOAT_EQ(holder->GetTotalAtkTime(), kFloatMax);

    const float length = Param(EWeaponProperty::continueTime, holder);
    ASSERT_GT(length, 1);
    StepSeconds(length / 2);
    EXPECT_NEAR(fighter->curEnergy, max / 2, max / length * 2 * kStep) << "half the length, half the bar";
    EXPECT_TRUE(holder->IsInBigMove);
    StepSeconds(length / 2 + 2 * kStep);
    ExpectEnded(fighter, "the countdown ran out");
    EXPECT_FALSE(holder->bigMoveEft) << "the aura is gone";
    EXPECT_FALSE(gun->endlessShoot);
    fighter->AddEnergy(10, false);
    EXPECT_GT(fighter->curEnergy, 0) << "the bar fills again";
}

// Energy gained during the skill lengthens it by the gained share of the bar times the skill's length.
TEST_F(BigMoveTest, EnergyGainedDuringTheSkillLengthensIt) {
    Role* fighter = Fighter({0, 5, 0}, "Bazooka");
    RoleWeapon* holder = fighter->rWeapon.get();
    Fill(fighter);
    ASSERT_TRUE(holder->IsInBigMove);
    const float length = Param(EWeaponProperty::continueTime, holder);
    StepSeconds(1);
    const float leftBefore = SkillLeft(fighter);
    const float energyBefore = fighter->curEnergy;
    fighter->AddEnergy(20, true);
    const float gained = fighter->curEnergy - energyBefore;
    ASSERT_GT(gained, 0);
    const float added = gained / fighter->maxEnergy() * length;
    EXPECT_NEAR(SkillLeft(fighter), leftBefore + added, 1e-4f);
    StepSeconds(leftBefore + kStep);
    EXPECT_TRUE(holder->IsInBigMove) << "still on where it would have ended";
    StepSeconds(added + kStep);
    EXPECT_FALSE(holder->IsInBigMove);
}

// A cooldown skill with m = 0.5 halves the pending attack request and every later gun cooldown, and makes
// the attack animation 1.5 times as fast; at its end both are back to normal.
TEST_F(BigMoveTest, CooldownSkillHalvesTheCooldownAndSpeedsTheAnimationUntilItEnds) {
    auto* row = EditRow<StaticData::SDWeaponBigMove>("BM_Endless");
    ASSERT_NE(row, nullptr);
    row->bigMoveType = static_cast<int>(BigMoveType::CDDecrease);
    row->floatParams = {0.5f};
    Role* fighter = Fighter({0, 5, 0}, "Bazooka");
    RoleWeapon* holder = fighter->rWeapon.get();
    Weapon* gun = holder->GetCurWeapon();
    const float interval = Param(EWeaponProperty::atkInterval, holder);
    ASSERT_GT(interval, 0.5f);

    auto requestLeft = [&] { return main->countdownHelper->GetResumeTime(holder->requireAtkCountdownIdx); };
    // Steps to the first frame after an attack ended in which its next request is counting down.
    auto stepToCooldown = [&] {
        for (int i = 0; i < 500 && (holder->IsInAtk() || requestLeft() <= 0); ++i) {
            Step();
        }
        return requestLeft();
    };
    const float pending = stepToCooldown();
    ASSERT_GT(pending, 0);
    Fill(fighter);
    ASSERT_EQ(holder->curBigMoveType, BigMoveType::CDDecrease);
    EXPECT_FLOAT_EQ(requestLeft(), pending * 0.5f) << "the pending request is halved";
    EXPECT_FLOAT_EQ(gun->AtkSpeedMulti(), 1.5f);
    EXPECT_FLOAT_EQ(holder->cdMultiple, 0.5f);
    Step();
    ASSERT_TRUE(holder->IsInAtk() || requestLeft() > 0);
    while (!holder->IsInAtk()) {
        Step();
    }
    EXPECT_NEAR(stepToCooldown(), interval * 0.5f, 2 * kStep) << "the next cooldown is halved";

    holder->EndBigMove();
    EXPECT_FLOAT_EQ(holder->cdMultiple, 1);
    EXPECT_FLOAT_EQ(gun->AtkSpeedMulti(), 1);
    while (!holder->IsInAtk()) {
        Step();
    }
    EXPECT_NEAR(stepToCooldown(), interval, 2 * kStep) << "the cooldown after the skill is whole again";
}

// A spear-throw skill turns a melee weapon into a shooting one for its duration: its tip hides and its
// attacks become volleys; afterwards it swings again.
TEST_F(BigMoveTest, SpearThrowSkillMakesAMeleeWeaponShootUntilItEnds) {
    Role* fighter = Fighter({0, 5, 0}, "Spear");
    RoleWeapon* holder = fighter->rWeapon.get();
    Weapon* spear = holder->GetCurWeapon();
    ASSERT_FALSE(spear->canShoot);
    ASSERT_TRUE(spear->enabledPart);
    Step();
    ASSERT_TRUE(holder->IsInAtk());
    Fill(fighter);
    ASSERT_EQ(holder->curBigMoveType, BigMoveType::SpearShoot);
    EXPECT_TRUE(spear->canShoot);
    EXPECT_FALSE(spear->enabledPart->activeSelf()) << "the tip flies as the bullet";

    int volleys = 0;
    int lastVolley = spear->generBulletCDIdx;
    for (int i = 0; i < 150; ++i) {
        Step();
        if (spear->generBulletCDIdx != lastVolley && spear->generBulletCDIdx != -1) {
            ++volleys;
            lastVolley = spear->generBulletCDIdx;
        }
    }
    EXPECT_GE(volleys, 2) << "timed volleys in 3 s";

    holder->EndBigMove();
    EXPECT_FALSE(spear->canShoot);
    EXPECT_TRUE(spear->enabledPart->activeSelf());
    Step(2);
    EXPECT_TRUE(holder->IsInAtk());
    EXPECT_FLOAT_EQ(holder->resumeAtkTime, kFloatMax) << "a melee attack again";
}

// A weapon-swapping skill hands the fighter the row's weapon for its duration, in the skin of the row's
// origin weapon, and gives the earlier weapon back at its end; a dead fighter is given nothing back, and a
// row naming no weapon leaves the fighter with its own.
TEST_F(BigMoveTest, SwapSkillEndsWithTheEarlierWeaponBackInHand) {
    struct Case {
        const char* what;
        const char* newWeaponID;
        bool dies;
        const char* during;
        const char* after;
    };
    const Case cases[] = {
        {"swap", "Bazooka", false, "Bazooka", "FlashLight"},
        {"dead at the end", "Bazooka", true, "Bazooka", nullptr},
        {"no such weapon", "NoSuchWeapon", false, "FlashLight", "FlashLight"},
    };
    auto* row = EditRow<StaticData::SDWeaponBigMove>("BM_Change");
    ASSERT_NE(row, nullptr);
    float x = 0;
    for (const Case& c : cases) {
        row->newWeaponID = c.newWeaponID;
        Role* fighter = Fighter({x += 6, 5, 0}, "FlashLight");
        RoleWeapon* holder = fighter->rWeapon.get();
        Fill(fighter);
        ASSERT_TRUE(holder->IsInBigMove) << c.what;
        ASSERT_NE(holder->GetCurWeapon(), nullptr) << c.what;
        EXPECT_EQ(holder->GetCurWeapon()->itemID, c.during) << c.what;
        EXPECT_EQ(holder->rWeaponDatasList.size(), 1u) << c.what;
        Step();
        engine::Ref<Weapon> during = holder->GetCurWeapon();
        if (c.dies) {
            fighter->OnDie();
        } else {
            holder->EndBigMove();
        }
        ExpectEnded(fighter, c.what);
        Step();
        const Weapon* held = holder->GetCurWeapon();
        if (c.after) {
            ASSERT_NE(held, nullptr) << c.what;
            EXPECT_EQ(held->itemID, c.after) << c.what;
            EXPECT_EQ(holder->rWeaponDatasList.size(), 1u) << c.what;
        } else {
            EXPECT_EQ(held, nullptr) << c.what << ": no weapon is handed to the dead";
        }
        EXPECT_EQ(static_cast<bool>(during), std::string(c.during) == "FlashLight")
            << c.what << ": the swapped-in weapon is gone";
    }
}

// A many-character suction skill lets the vacuum hold the row's count at once and grow by its scale; at
// the end it holds one again at its hand size.
TEST_F(BigMoveTest, SuctionSkillHoldsManyAndGrowsUntilItEnds) {
    const StaticData::SDWeaponBigMove* row = StaticData::SDWeaponBigMove::GetData("BM_Absorb");
    ASSERT_TRUE(row && row->floatParams.size() == 2);
    Role* fighter = Fighter({0, 5, 0}, "Vacuum");
    Weapon* vacuum = fighter->rWeapon->GetCurWeapon();
    Fill(fighter);
    ASSERT_EQ(fighter->rWeapon->curBigMoveType, BigMoveType::AbsorpMultiRoles);
    EXPECT_EQ(vacuum->MaxSorpCount(), static_cast<int>(row->floatParams[0]));
    ExpectNear(vacuum->targetScale, vacuum->handScale * row->floatParams[1], "the vacuum grows");
    fighter->rWeapon->EndBigMove();
    EXPECT_EQ(vacuum->MaxSorpCount(), 1);
    ExpectNear(vacuum->targetScale, vacuum->handScale);
}

// Death, a new weapon, a hand-over of control and the user's victory each end a running skill at once.
TEST_F(BigMoveTest, DeathANewWeaponAHandOverAndVictoryEndTheSkill) {
    const struct {
        const char* what;
        std::function<void(Role*)> end;
        const char* held;
    } cases[] = {
        {"death", [](Role* role) { role->OnDie(); }, "Bazooka"},
        {"new weapon", [](Role* role) { role->GetItem(MakeWeapon("Bat")); }, "Bat"},
        {"hand-over", [](Role* role) { role->OnPlayerEndCtrl(); }, "Bazooka"},
        {"victory", [](Role* role) { role->rWeapon->OnSelfWinGame(); }, "Bazooka"},
    };
    float x = 0;
    for (const auto& c : cases) {
        Role* fighter = Fighter({x += 6, 5, 0}, "Bazooka");
        Fill(fighter);
        ASSERT_TRUE(fighter->rWeapon->IsInBigMove) << c.what;
        c.end(fighter);
        ExpectEnded(fighter, c.what);
        Step();
        EXPECT_FALSE(fighter->rWeapon->bigMoveEft) << c.what;
        ASSERT_TRUE(fighter->rWeapon->HasWeapon()) << c.what;
        EXPECT_EQ(fighter->rWeapon->GetCurWeapon()->itemID, c.held) << c.what;
    }
}

// A skill whose weapon has no length at its level (no upgrade row) ends instead of dividing by zero: at
// once when it would start, and in the next frame when the length goes away during it.
TEST_F(BigMoveTest, ASkillWithoutALengthEndsInsteadOfDividingByZero) {
    auto* level = EditRow<StaticData::SDWeaponUpgrade>("Bazooka_1");
    ASSERT_NE(level, nullptr);
    const float length = level->continueTime;
    level->continueTime = 0;
    Role* fighter = Fighter({0, 5, 0}, "Bazooka");
    Fill(fighter);
    ExpectEnded(fighter, "no length at the start");

    level->continueTime = length;
    Role* other = Fighter({6, 5, 0}, "Bazooka");
    Fill(other);
    ASSERT_TRUE(other->rWeapon->IsInBigMove);
    level->continueTime = 0;
    Step();
    ExpectEnded(other, "the length went away");
    EXPECT_FALSE(std::isnan(other->curEnergy));
}

// The first super skill the user ever uses raises the first-time callbacks and saves the record's flag
// when it ends; later skills, and any computer fighter's, raise none.
TEST_F(BigMoveTest, TheUsersFirstSkillSetsAndSavesTheFlagOnce) {
    main->docMgr = main->gameObject()->AddComponent<Zor::DocMgr>();
    ASSERT_TRUE(main->docMgr->LoadAllDocument(""));
    Zor::UserInfoDoc* doc = main->docMgr->userInfoDoc();
    ASSERT_FALSE(doc->firstbigemove());

    Role* rival = Fighter({6, 5, 0}, "Bazooka");
    Role* user = Fighter({0, 5, 0}, "Bazooka");
    user->realControll = true;
    int starts = 0;
    int ends = 0;
    for (Role* role : {rival, user}) {
        role->FirstStartBigMoveAction.Add(Framework::Callback<>([&] { ++starts; }));
        role->FirstEndBigMoveAction.Add(Framework::Callback<>([&] { ++ends; }));
    }
    Fill(rival);
    ASSERT_TRUE(rival->rWeapon->IsInBigMove);
    rival->rWeapon->EndBigMove();
    EXPECT_EQ(starts + ends, 0) << "a computer fighter's skill is not the user's";
    EXPECT_FALSE(doc->firstbigemove());

    for (int skill = 0; skill < 2; ++skill) {
        user->AddEnergy(user->maxEnergy(), true);
        ASSERT_TRUE(user->rWeapon->InBigMoveAnim()) << "the user's skill is staged";
        EXPECT_EQ(starts, 1) << "skill " << skill;
        Step(2);
        ASSERT_TRUE(user->rWeapon->IsInBigMove) << "skill " << skill;
        user->rWeapon->EndBigMove();
        EXPECT_EQ(ends, 1) << "skill " << skill;
        EXPECT_TRUE(doc->firstbigemove());
    }

    Zor::DocMgr* reread = engine::GameObject::Create("Reread")->AddComponent<Zor::DocMgr>();
    ASSERT_TRUE(reread->LoadAllDocument(""));
    EXPECT_TRUE(reread->userInfoDoc()->firstbigemove()) << "the flag was saved";
}

} // namespace
