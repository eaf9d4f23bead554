/*
 * Checks a fighter's shield and energy bar, first through two static calculations that need no
 * scene, then inside a landed arena. The arena tests move time on by whole frames. The user's
 * shield is driven by injected touches, which go through input and the stored shield setting,
 * while computer fighters are told directly to raise theirs. Shoves are made by handing a bone
 * collider to the shield's trigger handler, so they don't depend on where the characters stand.
 * Input, screen and the stored setting outlive a test, so the fixture's teardown puts them back.
 */
#include "tests/fighters/ArenaLanding.h"
#include "tests/fighters/FighterFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDConstant.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleShield.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/events/Callback.h"
#include "game/GameConfig.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

using namespace Zor;
using Action = engine::Input::TouchAction;

namespace {

constexpr float kFrame = 1.0f / 60;

// The factor jumps rather than starting smoothly: level 6 still gives 1, then level 7 gives 1 + (7
// - 5) * 0.25 = 1.5 and level 13 gives 1 + 8 * 0.25 = 3.
TEST(AIEnergyFactorTest, FlatUpToLevelSixThenAQuarterPerLevelAboveFive) {
    const struct {
        int lvl;
        float factor;
    } cases[] = {{1, 1}, {6, 1}, {7, 1.5f}, {9, 2}, {13, 3}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Role::AIEnergyLvlFactor(c.lvl), c.factor) << "level " << c.lvl;
    }
}

// The rows with a full mark of 0 expect an empty bar, where a plain division would give infinity
// for 5 of 0 and NaN for 0 of 0.
TEST(EnergyFillTest, TheBarFillsByShareAndStaysEmptyWithoutAFullMark) {
    const struct {
        float energy, max, fill;
    } cases[] = {{0, 100, 0}, {50, 100, 0.5f}, {100, 100, 1}, {5, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Role::EnergyFill(c.energy, c.max), c.fill) << c.energy << " of " << c.max;
    }
}

// The shipped fighter test arena, landed and settled: the user's alpaca, two computer fighters, a
// rooster and a wolf, in an arena battle. The user plays it with a finger.
class ShieldEnergyTest : public FighterFixture {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use both pointers
    // without checking them again. Touch play is chosen before the arena loads, and the 30 frames
    // give the characters half a second to settle.
    void SetUp() override {
        FighterFixture::SetUp();
        PlayArenaByTouch();
        ASSERT_TRUE(LoadLandedArena([] { Frames(1); }));
        Frames(30);
        user = Character("Fighter");
        rival = Character("FighterEasy");
        ASSERT_TRUE(user && rival && user->rInput && rival->rCurPosRoot);
        ASSERT_EQ(Main::CurGameType(), GameType::NormalFight);
    }
    void TearDown() override {
        // The flag also guards the document manager, which need not exist in a test that left the
        // setting alone.
        if (switchedDefense) {
            // The switch belongs to this run's documents only.
            Main::Instance->docMgr->userInfoDoc()->set_defense(false);
            PlayerArchive::Init();
        }
        engine::Input::Reset();
        engine::Screen::Reset();
        FighterFixture::TearDown();
    }

    // The user switches the shield on in its stored settings.
    void SwitchDefenseOn() {
        Main* main = Main::Instance.get();
        if (!main->docMgr) {
            main->docMgr = main->gameObject()->AddComponent<DocMgr>();
            // A failed ASSERT leaves only this helper, not the calling test. The flag then stays
            // false, and teardown doesn't touch the documents.
            ASSERT_TRUE(main->docMgr->LoadAllDocument(""));
        }
        PlayerArchive::Init();
        PlayerArchive::SetDefense();
        switchedDefense = true;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // Gives null both for a missing object and for an object without a Role, so callers must check
    // the result before using it.
    static Role* Character(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Role>() : nullptr;
    }
    // The frame after the injection lets the game handle this phase before the next one is
    // injected.
    static void Touch(Action action) {
        engine::Input::InjectTouch(0, action, {360, 400});
        Frames(1);
    }
    // A finger put down, dragged a little and lifted again.
    static void Swipe() {
        Touch(Action::Down);
        engine::Input::InjectTouch(0, Action::Move, {420, 400});
        Frames(1);
        Touch(Action::Up);
    }
    // A collider of one of the character's bones.
    static engine::Collider* BoneCollider(const Role& role) {
        return role.rCurPosRoot->gameObject()->GetComponentInChildren<engine::Collider>();
    }

    Role* user = nullptr;
    Role* rival = nullptr;
    // The test switched the stored shield setting on.
    bool switchedDefense = false;
};

// The same swipe is made with the setting off and then on, so the setting alone explains the
// difference. A press lowers the raised shield at once, and its lift would raise a new one if the
// cooldown had not begun.
TEST_F(ShieldEnergyTest, LiftingTheFingerRaisesTheShieldAndTouchingAgainLowersIt) {
    Swipe();
    EXPECT_FALSE(user->inDefense) << "the user's stored shield switch is off";
    SwitchDefenseOn();
    Swipe();
    ASSERT_TRUE(user->inDefense);
    ASSERT_TRUE(user->rShield);
    EXPECT_TRUE(user->rShield->gameObject()->activeSelf());
    EXPECT_EQ(user->rShield->role(), user);
    EXPECT_EQ(user->resumeDefenseCount, 1) << "one of the battle's two shields is used";
    // A third of a second gives the shield time to follow the root and its trigger time to meet
    // the owner's bones, which both checks below rely on.
    Frames(20);
    EXPECT_LT(glm::distance(user->rShield->transform()->position(), user->rCurPosRoot->position()), 0.01f)
        << "the shield follows the root";
    EXPECT_FALSE(user->BeHit()) << "the owner's own bones inside its shield are not shoved";

    Touch(Action::Down);
    EXPECT_FALSE(user->inDefense);
    EXPECT_FALSE(user->rShield->gameObject()->activeSelf());
    Touch(Action::Up);
    EXPECT_FALSE(user->inDefense) << "the lift right after the press falls in the cooldown";
}

TEST_F(ShieldEnergyTest, TheShieldEndsByItselfAndCoolsDownBeforeItRisesAgain) {
    // Both times are read from the user but applied to the rival, so the test relies on the two
    // characters sharing them.
    const float time = user->defenseTime;
    const float interval = user->defenseInterval;
    ASSERT_GT(time, 0);
    ASSERT_GT(interval, 0);
    rival->TryStartDefense();
    ASSERT_TRUE(rival->inDefense);
    // The cast drops part of a frame, and three extra frames cover that and the step in which the
    // shield ends.
    Frames(static_cast<int>(time / kFrame) + 3);
    EXPECT_FALSE(rival->inDefense) << "the shield lasts its time";
    EXPECT_FALSE(rival->CanStartDefense());
    // The cooldown runs from the shield's end, about 3 frames ago. With an interval of 120 frames
    // this wait reaches about frame 113, still too early, and the 15 frames below reach about 128,
    // safely past it.
    Frames(static_cast<int>(interval / kFrame) - 10);
    rival->TryStartDefense();
    EXPECT_FALSE(rival->inDefense) << "still cooling down";
    Frames(15);
    EXPECT_TRUE(rival->CanStartDefense());
    rival->TryStartDefense();
    EXPECT_TRUE(rival->inDefense);
    // Two raises have left the rival's count at 0, and a count of 0 didn't stop them. Taking one
    // more gives -1, so the count is not clamped either.
    EXPECT_EQ(rival->resumeDefenseCount, 0);
    rival->RemoveDefenseResumeCount();
    EXPECT_EQ(rival->resumeDefenseCount, -1) << "the count limits nothing";
}

TEST_F(ShieldEnergyTest, TheShieldShovesACharacterThatEntersItAndEarnsEnergy) {
    // A fighter earns energy from its hits only while it holds a weapon.
    ASSERT_NE(rival->GenerWeapon("Bat"), nullptr);
    Frames(2);
    ASSERT_NE(rival->rWeapon->GetCurWeapon(), nullptr);
    rival->TryStartDefense();
    ASSERT_TRUE(rival->rShield);
    RoleShield* shield = rival->rShield.get();
    Frames(10);
    EXPECT_FALSE(rival->BeHit());
    EXPECT_FLOAT_EQ(rival->curEnergy, 0) << "its own bones earn nothing";

    // The handler is called directly because the frames above can't show that the owner's collider
    // really reached it.
    shield->OnTriggerEnter(BoneCollider(*rival));
    EXPECT_FALSE(rival->BeHit()) << "the owner's own collider is ignored";
    EXPECT_FLOAT_EQ(rival->curEnergy, 0);

    shield->OnTriggerEnter(BoneCollider(*user));
    EXPECT_TRUE(user->BeHit());
    // The hit is credited to the shield's owner, which is also the one that earns the energy.
    EXPECT_EQ(user->lastBeHitRole, rival);
    EXPECT_FALSE(rival->BeHit()) << "the user has no shield up to shove back";
    // The shield row's energy, times the computer factor for the rival's weapon level.
    const float multi = StaticData::SDConstant::GetFloat("AIBigMoveEnergyMulti").value_or(0);
    const float plus = StaticData::SDWeaponUpgrade::GetPropertyValue(
        StaticData::SDWeaponUpgrade::GetData("Shield_1"), static_cast<int>(EWeaponProperty::energyPlus));
    // With a zero here the comparison below would hold even if the shove earned nothing.
    ASSERT_GT(plus, 0);
    // For a weapon of level 7 the factor is 1.5, so the shove must earn multi * plus * 1.5.
    EXPECT_FLOAT_EQ(rival->curEnergy, multi * plus * Role::AIEnergyLvlFactor(rival->rWeapon->GetWeaponLvl()))
        << "a shove of a fighter earns the shield's energy";
}

TEST_F(ShieldEnergyTest, TwoRaisedShieldsShoveEachOtherButNeitherWhileInAReaction) {
    Role* other = Character("FighterNormal");
    ASSERT_NE(other, nullptr);
    rival->TryStartDefense();
    other->TryStartDefense();
    // One contact shoves both ways: the rival's shield hits the other fighter, whose own raised
    // shield then hits the rival.
    rival->rShield->OnTriggerEnter(BoneCollider(*other));
    EXPECT_TRUE(other->BeHit());
    EXPECT_TRUE(rival->BeHit()) << "the touched raised shield shoves back";
    // The hit times are kept because BeHit stays true through a reaction and so can't tell a
    // second shove from the first.
    const float rivalHit = rival->lastBeHitTime;
    const float otherHit = other->lastBeHitTime;

    // The clock has to move on, or a repeated shove would store the same time and go unnoticed.
    // Three frames are short enough for both reactions to be still running.
    Frames(3);
    ASSERT_TRUE(rival->BeHit() && other->BeHit());
    rival->rShield->OnTriggerEnter(BoneCollider(*other));
    EXPECT_FLOAT_EQ(other->lastBeHitTime, otherHit) << "a character in its reaction cannot be shoved";
    EXPECT_FLOAT_EQ(rival->lastBeHitTime, rivalHit) << "nor can the owner by the shove back";
}

TEST_F(ShieldEnergyTest, EnergyIsCappedAtTheFullMarkAndReportsItsChange) {
    ASSERT_GT(rival->maxEnergy(), 0);
    EXPECT_TRUE(rival->hasEnergy()) << "a computer fighter fills its bar";
    EXPECT_FALSE(user->hasEnergy()) << "the user's weapon has no unlocked super skill";
    // Sums the reported changes, so it must match the bar's energy as long as both started at 0.
    float reported = 0;
    rival->ChangeEnergyAction.Add(Framework::Callback<float>([&](float d) { reported += d; }));
    // The exact gain is left open because an unforced gain need not equal the amount passed in.
    rival->AddEnergy(10, false);
    const float gained = rival->curEnergy;
    EXPECT_GT(gained, 0);
    // The request is far above the full mark, yet the reported sum ends at the mark: listeners get
    // the part that fitted, not the 100000 asked for.
    rival->AddEnergy(100000, false);
    EXPECT_FLOAT_EQ(rival->curEnergy, rival->maxEnergy());
    EXPECT_TRUE(rival->FullEnergy());
    EXPECT_FLOAT_EQ(reported, rival->maxEnergy());
    rival->AddEnergy(10, false);
    EXPECT_FLOAT_EQ(reported, rival->maxEnergy()) << "a full bar takes nothing";
    // Removal stops at 0 and reports a negative change of what was really there, which brings the
    // sum back to 0.
    rival->RemoveEnergy(100000);
    EXPECT_FLOAT_EQ(rival->curEnergy, 0);
    EXPECT_FLOAT_EQ(reported, 0);

    // The user can't collect energy here, so the unforced gain is dropped. The forced one skips
    // that test and the scaling, so 10 stays 10.
    user->AddEnergy(10, false);
    EXPECT_FLOAT_EQ(user->curEnergy, 0);
    user->AddEnergy(10, true);
    EXPECT_FLOAT_EQ(user->curEnergy, 10) << "a forced gain fills even the user's bar, at face value";
}

TEST_F(ShieldEnergyTest, AtHomeTheShieldNeverRises) {
    // With the setting on, only the home game type is left to keep the shield down.
    SwitchDefenseOn();
    GameConfig home;
    home.type = GameType::Home;
    GameConfig* arena = Main::Instance->curGameConfig;
    // The config lives on this function's stack, so the arena's pointer must be back before the
    // test returns. The checks in between are EXPECTs, which carry on to that line when they fail.
    Main::Instance->curGameConfig = &home;
    user->InitDefense();
    Swipe();
    EXPECT_FALSE(user->inDefense);
    EXPECT_FALSE(user->hasEnergy());
    Main::Instance->curGameConfig = arena;
}

} // namespace
