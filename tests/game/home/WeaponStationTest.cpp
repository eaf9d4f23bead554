/*
 * Checks the weapon stands and the camera zones of the home island by moving the character onto
 * and off them and running frames. A stand takes its state from the weapon archive when it is set
 * up, shows a matching effect, weapon and label, and opens a ring when stood on; a full ring leads
 * to the weapon panel. The camera zones share one static count of the zones the character is in,
 * which decides when the camera leaves and returns. Stands and count are static while the scene is
 * not, so some tests change scenes to see what remains.
 */
#include "tests/game/home/WeaponStandFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/weapons/ETriggerType.h"
#include "framework/screens/EUIType.h"
#include "game/cameras/MainCamera.h"
#include "game/home/WeaponViewTrigger.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/UICircleTipsHandler.h"
#include "screens/weapon/UIWeaponTips.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

class WeaponStationTest : public WeaponStandFixture {
protected:
    // Does not look at whether the ring is showing, so the tests check View(CircleTipsUI) before
    // they read the kind from here.
    UICircleTipsHandler* Ring() {
        return MainObject()->uiMgr->GetUIHandler<UICircleTipsHandler>(Framework::CircleTipsUI);
    }
    // Gives "hidden" when the stage, its label or the label's object is missing or inactive.
    // Otherwise exactly one of the two parts must be on to be named; any other mix comes back as
    // text that matches no expectation.
    static std::string LabelPart(const WeaponStation* stage) {
        const UIWeaponTips* tips = stage ? stage->weaponTips() : nullptr;
        engine::GameObject* go = tips ? tips->go() : nullptr;
        if (!go || !go->activeSelf()) {
            return "hidden";
        }
        const bool unlocking = go->transform()->Find("Unlocking")->gameObject()->activeSelf();
        const bool finish = go->transform()->Find("Finish")->gameObject()->activeSelf();
        return unlocking && !finish ? "Unlocking" : finish && !unlocking ? "Finish" : "both or none";
    }
    // Expects a stage that has a label and does not check for one. The text can be read even while
    // the Unlocking part is switched off, as after the count has run out.
    static std::string LabelTime(const WeaponStation* stage) {
        engine::GameObject* go = stage->weaponTips()->go();
        return go->transform()->Find("Unlocking/Time")->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST_F(WeaponStationTest, TheMainStageShowsTheWeaponUnlockingWithItsCountdown) {
    ErrorLines errors;
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    const WeaponStation* stage = WeaponStation::mainStation();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->weaponId, "Spear");
    EXPECT_EQ(stage->weaponState(), EWeaponState::Unlocking);
    EXPECT_EQ(ShownEffect(stage), "UnlockingEffect");
    ASSERT_NE(stage->weaponGo(), nullptr);
    EXPECT_EQ(stage->weaponGo()->transform()->parent(), stage->weaponPoint());
    EXPECT_EQ(LabelPart(stage), "Unlocking");
    // The hour the home manager started when the scene loaded, counting down since.
    EXPECT_EQ(LabelTime(stage).rfind("00:59:", 0), 0u) << LabelTime(stage);
    // The Spear's own stand waits for the weapon to be owned: nothing on it.
    const WeaponStation* own = WeaponStation::FindWeaponStation("Spear");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->weaponGo(), nullptr);
    EXPECT_EQ(own->weaponState(), EWeaponState::None);
    // The start-up's time sync fails on its closed port; nothing of the stands may.
    for (const std::string& line : errors.lines) {
        // Only lines that mention "Weapon" fail the test, so unrelated start-up errors are let
        // through.
        EXPECT_EQ(line.find("Weapon"), std::string::npos) << line;
    }
}

// Tests the boundary: 60 minutes less 2 * 30 leaves exactly 0, and zero must already count as
// claimable.
TEST_F(WeaponStationTest, AWaitOfExactlyNothingLeftCanBeClaimed) {
    ASSERT_NE(AtHome(), nullptr);
    // A weapon's hour from a fresh record, less two paid half hours, before a frame has passed.
    WeaponArchives::UnlockWeapon("Bat");
    WeaponArchives::SpeedUp("Bat", false);
    WeaponArchives::SpeedUp("Bat", false);
    ASSERT_EQ(WeaponArchives::GetWeaponLeftTime("Bat"), 0);
    WeaponStation* stage = WeaponStation::mainStation();
    if (stage) {
        // A stage that came with the scene was set up before the Bat was unlocked and has to read
        // the archive again. One built here finds the finished wait when it starts.
        stage->InitWeapon(false);
    } else {
        stage = BuildStand("", true, kMainStagePoint)->GetComponent<WeaponStation>();
    }
    Frames(1);
    EXPECT_EQ(stage->weaponState(), EWeaponState::CanGet);
    EXPECT_EQ(ShownEffect(stage), "NewWeaponEff");
    EXPECT_EQ(LabelPart(stage), "Finish");
}

// The label counts down by itself and does not watch the archive. RefreshTime hands it the new
// remaining time, and the frame after that turns it to the finished part.
TEST_F(WeaponStationTest, TheLabelTurnsToReadyOnItsOwnWhenTheCountRunsOut) {
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    WeaponStation* stage = WeaponStation::mainStation();
    ASSERT_NE(stage, nullptr);
    // Paid speed-ups outside the panel leave the label on its old count until it re-reads it.
    WeaponArchives::SpeedUp("Spear", false);
    WeaponArchives::SpeedUp("Spear", false);
    Frames(1);
    EXPECT_EQ(LabelPart(stage), "Unlocking");
    stage->RefreshTime();
    Frames(1);
    EXPECT_EQ(LabelPart(stage), "Finish");
    EXPECT_EQ(LabelTime(stage), "00:00:00");
}

TEST_F(WeaponStationTest, AnEmptyMainStageShowsNothingAndItsRingOpensNothing) {
    ASSERT_NE(HomeWithStands(""), nullptr);
    const WeaponStation* stage = WeaponStation::mainStation();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(ShownEffect(stage), "");
    EXPECT_EQ(LabelPart(stage), "hidden");
    EXPECT_EQ(stage->weaponGo(), nullptr);
    StandOn(stage);
    // An empty stage still registers as the one stood on and still fills its ring; the difference
    // shows only once the ring is full.
    EXPECT_EQ(WeaponStation::curTriggerStation(), stage);
    EXPECT_NE(View(Framework::CircleTipsUI), nullptr);
    EXPECT_EQ(Ring()->triggerType(), ETriggerType::SpeedUpWeapon);
    // Ring time plus 0.2 seconds at 60 frames a second, so 12 frames of margin for the ring to
    // close and a panel to open.
    Frames(static_cast<int>(60 * (WeaponStation::kTriggerTime + 0.2f)));
    EXPECT_EQ(View(Framework::CircleTipsUI), nullptr);
    EXPECT_EQ(View(Framework::WeaponItemUI), nullptr);
}

TEST_F(WeaponStationTest, StandingOnTheMainStageFillsTheRingThenOpensThePanelAndFliesTheCamera) {
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    WeaponStation* stage = WeaponStation::mainStation();
    StandOn(stage);
    ASSERT_NE(View(Framework::CircleTipsUI), nullptr);
    EXPECT_EQ(Ring()->triggerType(), ETriggerType::SpeedUpWeapon);
    // The panel must wait for the full ring, so it is checked here before the frames run.
    EXPECT_EQ(View(Framework::WeaponItemUI), nullptr);
    Frames(static_cast<int>(60 * (WeaponStation::kTriggerTime + 0.2f)));
    ASSERT_NE(View(Framework::WeaponItemUI), nullptr);
    DismissAds();
    EXPECT_EQ(TextOf(Framework::WeaponItemUI, "Bottom/Title/Text"), LanguageHelper::GetText("Weapon_Spear"));
    const MainCamera* camera = Self()->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    // The camera is detached from the character and aimed at the weapon's point plus the stand's
    // own offset, (0, 4, -6) for a stand built by the fixture. Input is off while the panel is
    // open.
    EXPECT_TRUE(camera->outParent);
    EXPECT_EQ(camera->targetPosition, stage->weaponPoint()->position() + stage->offset);
    EXPECT_FALSE(Self()->rInput->canInput);
}

TEST_F(WeaponStationTest, LeavingAStandBeforeTheRingIsFullClosesIt) {
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    StandOn(WeaponStation::mainStation());
    ASSERT_NE(View(Framework::CircleTipsUI), nullptr);
    MoveSelfTo(kAway);
    EXPECT_EQ(View(Framework::CircleTipsUI), nullptr);
    // A second and a half at 60 frames a second, leaving time for a late panel to appear if the
    // abandoned ring had kept counting.
    Frames(90);
    EXPECT_EQ(View(Framework::WeaponItemUI), nullptr);
}

// The Bazooka takes the main stage, so the Hammer's own stand starts empty. Owning the weapon does
// not change the stand by itself: InitWeapon has to run again after ConfirmNewWeapon. Its ring
// then has the kind Weapon, where the main stage uses SpeedUpWeapon.
TEST_F(WeaponStationTest, AnOwnedWeaponsStandShowsItAndLeadsToItsDetail) {
    ASSERT_NE(HomeWithStands("Bazooka"), nullptr);
    WeaponStation* hammer = WeaponStation::FindWeaponStation("Hammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->weaponGo(), nullptr);
    WeaponArchives::ConfirmNewWeapon("Hammer");
    hammer->InitWeapon(false);
    EXPECT_EQ(hammer->weaponState(), EWeaponState::Finished);
    EXPECT_EQ(ShownEffect(hammer), "FinishEffect");
    ASSERT_NE(hammer->weaponGo(), nullptr);
    // Compared as a prefix, so a suffix added to the copy's name does not matter.
    EXPECT_EQ(hammer->weaponGo()->name.rfind("Hammer_Display", 0), 0u);
    // A stand of a weapon not owned invites nothing.
    StandOn(WeaponStation::FindWeaponStation("Vacuum"));
    EXPECT_EQ(View(Framework::CircleTipsUI), nullptr);
    StandOn(hammer);
    ASSERT_NE(View(Framework::CircleTipsUI), nullptr);
    EXPECT_EQ(Ring()->triggerType(), ETriggerType::Weapon);
    // The weapon rises toward the character, and settles back when it walks off.
    const engine::Animator* display = hammer->weaponGo()->GetComponent<engine::Animator>();
    ASSERT_NE(display, nullptr);
    // The animator needs some frames to reach the new state; the same goes for the wait after
    // walking off.
    Frames(20);
    EXPECT_TRUE(display->GetCurrentAnimatorStateInfo(0).IsName("Weapon_Display_Choose01"));
    MoveSelfTo(kAway);
    EXPECT_EQ(View(Framework::CircleTipsUI), nullptr);
    Frames(10);
    EXPECT_TRUE(display->GetCurrentAnimatorStateInfo(0).IsName("Weapon_Display_Choose02"));
}

TEST_F(WeaponStationTest, StandsGoWithTheSceneWhileTheirWeaponsAreRemembered) {
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    ASSERT_NE(WeaponStation::mainStation(), nullptr);
    // Standing on the stage first makes curTriggerStation non-null, so the null check after the
    // scene change has something to prove.
    StandOn(WeaponStation::mainStation());
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(WeaponStation::mainStation(), nullptr);
    EXPECT_EQ(WeaponStation::curTriggerStation(), nullptr);
    for (const std::string& id : kChain) {
        EXPECT_EQ(WeaponStation::FindWeaponStation(id), nullptr) << id;
        // The weapon ids are kept apart from the stand objects: looking up a stand now gives null,
        // yet its id is still in the list.
        EXPECT_NE(std::find(WeaponStation::allWeaponList().begin(), WeaponStation::allWeaponList().end(), id),
                  WeaponStation::allWeaponList().end())
            << id;
    }
}

// Two overlapping camera zones, as the stands' corner of the island has them.
class WeaponViewTriggerTest : public WeaponStationTest {
protected:
    // The collider is made a trigger and sized before WeaponViewTrigger is added, so the zone is
    // complete when that component arrives. The size is the full extent, centred on the position.
    static WeaponViewTrigger* Zone(const char* name, const glm::vec3& at, const glm::vec3& size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(engine::LayerMask::NameToLayer("Item"));
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return object->AddComponent<WeaponViewTrigger>();
    }
    // Points where the character's pick ring reaches the wide zone alone, both, and the near one alone.
    static constexpr glm::vec3 kWideOnly{-6, 0, -9.5f};
    static constexpr glm::vec3 kBoth{-6, 0, -5.5f};
    static constexpr glm::vec3 kNearOnly{-6, 0, -3.5f};

    const MainCamera* Camera() { return Self()->mainCamera.get(); }
    // Both conditions are needed: the camera may aim at its initial position while still detached,
    // or be attached but aimed elsewhere.
    bool CameraAtRest() { return Camera()->targetPosition == Camera()->initialPosition() && !Camera()->outParent; }

    void SetUp() override {
        WeaponStationTest::SetUp();
        ASSERT_NE(AtHome(), nullptr);
        // Along z the wide zone covers -11 to -5 and the near one -6 to -3, so they overlap
        // between -6 and -5. That puts kWideOnly (-9.5) in the first, kBoth (-5.5) in the overlap
        // and kNearOnly (-3.5) in the second, 1.5 units clear of the wide zone.
        wide = Zone("WideView", glm::vec3(-6, 1, -8), glm::vec3(6, 4, 6));
        near = Zone("NearView", glm::vec3(-6, 1, -4.5f), glm::vec3(2, 4, 3));
        Frames(1);
    }
    WeaponViewTrigger* wide = nullptr;
    WeaponViewTrigger* near = nullptr;
};

// An entry before the landing is not counted, so its exit must not be either. Subtracting anyway
// would leave the count at -1, and the next real entry would only bring it to 0.
TEST_F(WeaponViewTriggerTest, AZoneEnteredBeforeTheLandingLeavesTheCountAloneOnItsExit) {
    Home()->endLeafing = false;
    MoveSelfTo(kWideOnly);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 0);
    Home()->endLeafing = true;
    MoveSelfTo(kAway);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 0);
    // The next entry still moves the camera, and its exit brings it back.
    MoveSelfTo(kWideOnly);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 1);
    // This zone has no target, so the camera's position is the offset alone. With a target, as in
    // the next test, the target's position is added.
    EXPECT_EQ(Camera()->targetPosition, wide->offset);
    MoveSelfTo(kAway);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 0);
    EXPECT_TRUE(CameraAtRest());
}

// The count runs 1, 2, 1, 0. Only the step from 0 to 1 sets the view and only the step back to 0
// restores it, so entering or leaving the inner zone does not disturb the camera.
TEST_F(WeaponViewTriggerTest, TheCameraReturnsOnlyWhenEveryZoneIsLeft) {
    Home()->endLeafing = true;
    // The near zone gets a target so that its view differs from the wide one's. Without that
    // difference, an unwanted switch on entering it could go unnoticed.
    near->target = WeaponStation::mainStation() ? WeaponStation::mainStation()->gameObject()
                                                : BuildStand("", true, kMainStagePoint);
    // Into the wide zone, then the near one inside it: the wide zone's view stays.
    MoveSelfTo(kWideOnly);
    ASSERT_EQ(WeaponViewTrigger::inTrigger(), 1);
    const glm::vec3 wideView = Camera()->targetPosition;
    MoveSelfTo(kBoth);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 2);
    EXPECT_EQ(Camera()->targetPosition, wideView);
    // Out of the near zone, still in the wide one.
    MoveSelfTo(kWideOnly);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 1);
    EXPECT_FALSE(CameraAtRest());
    MoveSelfTo(kAway);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 0);
    EXPECT_TRUE(CameraAtRest());
    // The near zone alone takes the camera out to its target.
    MoveSelfTo(kNearOnly);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 1);
    EXPECT_TRUE(Camera()->outParent);
    EXPECT_EQ(Camera()->targetPosition, near->target->transform()->position() + near->offset);
}

// The count is static and outlives the scene, while the zone is unloaded without the character
// walking out. If the zone kept its share, the count would stay at 1 and a later exit could never
// bring it down to 0.
TEST_F(WeaponViewTriggerTest, AZoneUnloadedWithTheCharacterInsideGivesItsCountBack) {
    Home()->endLeafing = true;
    MoveSelfTo(kWideOnly);
    ASSERT_EQ(WeaponViewTrigger::inTrigger(), 1);
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(WeaponViewTrigger::inTrigger(), 0);
}

} // namespace
} // namespace Zor
