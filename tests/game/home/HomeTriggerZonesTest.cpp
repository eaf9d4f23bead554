/*
 * Drives the home scene's trigger zones, doors and clock through simulated frames and checks what
 * the user would see. A typical zone test lands the home, builds a zone, lets two frames pass,
 * sets touch or key input, and walks the character between kZoneAt and kLawn. The outcome is read
 * from the ring screen, the animator or the items' positions. The input, the home manager's
 * endLeafing flag and the screens of the UI manager carry over from one step to the next, so the
 * order of touching, landing and walking decides each result. The device clock is shared as well
 * and is cleared after each test.
 */
#include "HomeTriggerFixture.h"

#include "game/home/Clock.h"
#include "game/home/CommonTrigger.h"
#include "game/home/Door.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/WeaponArchives.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIMgr.h"
#include "framework/time/DateTime.h"
#include "game/config/GameConfigDatabase.h"
#include "screens/notices/UICircleTipsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <list>

namespace Zor {
namespace {

// A stand-in for the super-skill offer, which a later screen builds: what it was opened with, and
// whether it is hidden.
class OfferScreen : public Framework::IUIHandler {
public:
    // The vector belongs to the test body and is only pointed at here, so it has to outlive every
    // showing of this screen.
    explicit OfferScreen(std::vector<std::string>* opened) : opened_(opened) {}
    void OnShow(const Data& data) override {
        const std::string* weapon = data.empty() ? nullptr : std::any_cast<std::string>(&data[0]);
        opened_->push_back(weapon ? *weapon : "<none>");
    }

private:
    std::vector<std::string>* opened_;
};

class HomeTriggerZonesTest : public HomeTriggerFixture {
protected:
    void TearDown() override {
        // The device clock is static state, so a time set through SetDeviceTime would otherwise
        // leak into the tests that run afterwards.
        Framework::DateTime::SetDeviceClock({});
        HomeTriggerFixture::TearDown();
    }

    // Kind and ring time are written before SetActive(true), so the component already has them
    // when the zone goes live. The time is in seconds.
    static CommonTrigger* MakeStandZone(ETriggerType type, const glm::vec3& at, float seconds = 1) {
        engine::GameObject* zone = MakeZone("Zone", at, {2.5f, 3, 2.5f});
        auto* trigger = zone->AddComponent<CommonTrigger>();
        trigger->triggerType = type;
        trigger->totalTime = seconds;
        zone->SetActive(true);
        return trigger;
    }
    // Null covers three cases: the screen does not exist, it exists but is hidden, or its handler
    // is of another type. A check for null therefore holds both for a ring that was closed and for
    // one that never opened.
    static UICircleTipsHandler* Ring() {
        Framework::UIController* ring = Main::Instance->uiMgr->Find(Framework::CircleTipsUI);
        return ring && ring->isShown() ? dynamic_cast<UICircleTipsHandler*>(ring->handler()) : nullptr;
    }
    // The hand's turn about its local y axis, in degrees, 0 to 360.
    static float TurnOf(const engine::Transform* hand) {
        // Turns the forward axis by the hand's rotation and measures where it points in the x-z
        // plane. At 270 degrees the tip is (-1, 0, 0), atan2 gives -90, and adding 360 brings it
        // back to 270.
        const glm::vec3 tip = hand->localRotation() * glm::vec3(0, 0, 1);
        const float degrees = glm::degrees(std::atan2(tip.x, tip.z));
        return degrees < 0 ? degrees + 360 : degrees;
    }
    static void SetDeviceTime(int hour, int minute, int second) {
        const int64_t ticks = Framework::DateTime::FromParts(2026, 12, 19, hour, minute, second, 0,
                                                             Framework::DateTimeKind::Utc)
                                  .Ticks();
        // The ticks are captured by value, so the clock stands still at this moment however many
        // frames run. It is given in UTC, and the local time follows from the machine's zone.
        Framework::DateTime::SetDeviceClock([ticks] { return ticks; });
    }

    static constexpr glm::vec3 kZoneAt{-6, 0, -4};
};

// Each kind of zone that fills a ring.
class HomeTriggerRingZoneTest : public HomeTriggerZonesTest, public ::testing::WithParamInterface<ETriggerType> {};

// The ring has to be still filling when the walk ends, or Ring() would already be null. The
// entered flag is down again by then because the entry has been used up, while the stay time goes
// on counting.
TEST_P(HomeTriggerRingZoneTest, WalkingInWithAFingerDownOpensTheRingOfTheZonesKind) {
    const ETriggerType type = GetParam();
    StartLandedHome();
    CommonTrigger* zone = MakeStandZone(type, kZoneAt, 1.5f);
    Frames(2);
    Touch(true);
    WalkTo(kZoneAt);
    UICircleTipsHandler* ring = Ring();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->triggerType(), type);
    EXPECT_FALSE(zone->entered()) << "handled once, on the frame after entering";
    EXPECT_GT(zone->stayTime(), 0);
    WalkTo(kLawn);
    EXPECT_EQ(Ring(), nullptr) << "stepping out abandons the ring";
}

// Home is not among these values because it fills no ring; it has a test of its own below.
INSTANTIATE_TEST_SUITE_P(Kinds, HomeTriggerRingZoneTest,
                         ::testing::Values(ETriggerType::Closet, ETriggerType::Reset, ETriggerType::ToBonusCoin,
                                           ETriggerType::BattleCard));

// Three entries into the same zone, each changing one condition: no finger, then a finger but no
// landing, then both. The walk back to the lawn between them matters, because an entry is judged
// once and conditions that turn right later do not open the ring by themselves.
TEST_F(HomeTriggerZonesTest, APushInWithoutAFingerOrBeforeTheLandingStartsNothing) {
    StartLandedHome();
    CommonTrigger* zone = MakeStandZone(ETriggerType::Closet, kZoneAt);
    Frames(2);
    WalkTo(kZoneAt);
    EXPECT_EQ(Ring(), nullptr) << "no finger on the screen";
    WalkTo(kLawn);
    HomeMgr::instance->endLeafing = false;
    Touch(true);
    WalkTo(kZoneAt);
    EXPECT_EQ(Ring(), nullptr) << "still landing";
    WalkTo(kLawn);
    // The finger has been down since the second attempt, so the landing flag is the only
    // difference from the entry that failed.
    HomeMgr::instance->endLeafing = true;
    WalkTo(kZoneAt);
    EXPECT_NE(Ring(), nullptr) << "re-armed by leaving and entering again";
    EXPECT_FALSE(zone->entered());
}

// Keys stand in for the finger here, as Touch is not called. What counts is the sum of the held
// keys at the moment of entry, not whether some key is down.
TEST_F(HomeTriggerZonesTest, AHeldMoveKeyCountsAsSteeringOnTheWayInButKeysThatCancelOutDoNot) {
    StartLandedHome();
    CommonTrigger* zone = MakeStandZone(ETriggerType::ToBonusCoin, kZoneAt);
    Frames(2);
    // Left and right together steer nowhere.
    engine::Input::InjectKey(engine::KeyCode::A, true);
    engine::Input::InjectKey(engine::KeyCode::RightArrow, true);
    WalkTo(kZoneAt);
    EXPECT_EQ(Ring(), nullptr) << "keys that cancel out are no steering";
    // Releasing the right key leaves A held alone, which is a real direction. The zone must still
    // be left and entered again for it to count.
    engine::Input::InjectKey(engine::KeyCode::RightArrow, false);
    WalkTo(kLawn);
    WalkTo(kZoneAt);
    ASSERT_NE(Ring(), nullptr);
    EXPECT_EQ(Ring()->triggerType(), ETriggerType::ToBonusCoin);
    EXPECT_FALSE(zone->entered());
    engine::Input::InjectKey(engine::KeyCode::A, false);
    Frames(2);
    EXPECT_NE(Ring(), nullptr) << "letting the key go on the zone keeps the ring filling";
}

TEST_F(HomeTriggerZonesTest, AHomeZoneHidesTheSuperSkillOfferAndOffersItAgainOnLeavingWhileTheSkillIsLocked) {
    StartLandedHome();
    std::vector<std::string> opened;
    Main::Instance->uiMgr->RegisterUI(Framework::SuperSkill, 15, 1, "Assets/ABData/Prefabs/UI/UITestScreen",
                                      std::make_unique<OfferScreen>(&opened));
    const auto offerShown = [] { return Main::Instance->uiMgr->Find(Framework::SuperSkill)->isShown(); };
    // The Spear is owned and in use but its super skill is locked, which is the state in which
    // leaving the zone brings the offer back.
    WeaponArchives::ConfirmNewWeapon("Spear");
    WeaponArchives::SetWeaponUsed("Spear");
    ASSERT_FALSE(WeaponArchives::CheckWeaponHasSuperSkill("Spear"));
    MakeStandZone(ETriggerType::Home, kZoneAt);
    Main::Instance->uiMgr->OpenUISync(Framework::SuperSkill, {std::string("Spear")});
    ASSERT_TRUE(offerShown());
    Frames(2);
    Touch(true);
    WalkTo(kZoneAt);
    EXPECT_FALSE(offerShown()) << "hidden while the user stands in the zone";
    EXPECT_EQ(Ring(), nullptr) << "a Home zone fills no ring";
    WalkTo(kLawn);
    EXPECT_TRUE(offerShown());
    // The first entry comes from the test's own OpenUISync, the second from leaving the zone, so
    // the offer is shown again with the weapon's name and not merely made visible.
    EXPECT_EQ(opened, (std::vector<std::string>{"Spear", "Spear"}));
    WeaponArchives::SetWeaponSkillUnlocked("Spear");
    ASSERT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Spear"));
    // The offer is showing at this point. Walking in hides it again, and walking out must neither
    // show it nor add a third entry.
    WalkTo(kZoneAt);
    WalkTo(kLawn);
    EXPECT_FALSE(offerShown()) << "no offer for a weapon whose super skill is unlocked";
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(HomeTriggerZonesTest, AResetPadPressesDownUnderTheUserAndComesBackUpAsTheUserLeaves) {
    StartLandedHome();
    engine::GameObject* zone = MakeZone("ResetPad", kZoneAt, {2.5f, 3, 2.5f});
    auto* pad = zone->AddComponent<CommonTrigger>();
    pad->triggerType = ETriggerType::Reset;
    // The button and its controller are put under the zone before it is activated, so the pad can
    // find them when it starts.
    engine::GameObject* button = engine::GameObject::Create("Button", zone->transform());
    auto* animator = button->AddComponent<engine::Animator>();
    // The check goes by state name, and the graph has no transitions, so a state that was entered
    // is still the current one after its 0.2 seconds have run out.
    const char* states = R"({"parameters": [], "defaultState": "idle", "states": [
        {"name": "idle", "length": 1, "loop": true, "curves": []},
        {"name": "down", "length": 0.2, "curves": []},
        {"name": "up", "length": 0.2, "curves": []}]})";
    animator->SetController(engine::AnimatorController::Decode("ResetPad.controller", states));
    zone->SetActive(true);
    Frames(2);
    const auto playing = [animator](const char* state) {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    };
    ASSERT_TRUE(playing("idle"));
    Touch(true);
    WalkTo(kZoneAt);
    EXPECT_TRUE(playing("down"));
    WalkTo(kLawn);
    EXPECT_TRUE(playing("up"));
}

// The order matters: items are stored first, then the spots start and read them, and only then are
// the items shoved. A spot that had already started would not be listed with an item stored later,
// hence the check on inited().
TEST_F(HomeTriggerZonesTest, AFullResetRingPutsEveryPlacedItemBack) {
    StartLandedHome();
    HomeTrigger* table = ShippedSpot("Table");
    HomeTrigger* lamp = ShippedSpot("Lamp");
    HomeTrigger* empty = ShippedSpot("CoffeeTable");
    ASSERT_TRUE(table && lamp && empty);
    ASSERT_FALSE(table->inited()) << "the items are stored before the spots read them";
    Main::Instance->gameCfgDB->homeItemCanMove = true;
    HomeArchives::SetItem(table->homePos, "Table");
    HomeArchives::SetItem(lamp->homePos, "Lamp");
    const glm::vec3 tableAt = table->transform()->position();
    const glm::vec3 lampAt = lamp->transform()->position();
    Frames(kInitFrames);
    const std::list<engine::Ref<HomeTrigger>>& placed = HomeMgr::instance->triggerList;
    ASSERT_EQ(placed.size(), 2u) << "only the spots holding an item are listed";
    EXPECT_NE(std::find(placed.begin(), placed.end(), table), placed.end());
    EXPECT_NE(std::find(placed.begin(), placed.end(), lamp), placed.end());
    // Shoved across their rooms, clear of the walls: the table towards the kitchen's middle, the
    // lamp along the back wall.
    table->item()->transform()->SetPosition(tableAt + glm::vec3(0, 0, -2.5f));
    lamp->item()->transform()->SetPosition(lampAt + glm::vec3(2, 0, 0));
    MakeStandZone(ETriggerType::Reset, kZoneAt, 0.5f);
    Frames(2);
    // Checked after two frames so that an item pushed back by the physics is noticed. The shoves
    // were 2.5 and 2 units, so the limits of 2 and 1.5 leave half a unit for settling.
    ASSERT_GT(glm::distance(table->item()->transform()->position(), tableAt), 2) << "shoved away";
    ASSERT_GT(glm::distance(lamp->item()->transform()->position(), lampAt), 1.5f) << "shoved away";
    Touch(true);
    // Half a second of frames plus three, enough for the entry to be handled and the ring to fill.
    // The default walk length is not relied on.
    WalkTo(kZoneAt, FramesOf(0.5f) + 3);
    EXPECT_EQ(Ring(), nullptr) << "the full ring closes";
    Frames(2);
    EXPECT_LT(glm::distance(table->item()->transform()->position(), tableAt), 0.05f);
    EXPECT_LT(glm::distance(lamp->item()->transform()->position(), lampAt), 0.05f);
    EXPECT_EQ(empty->item(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The home manager's list still took in the spot when it was destroyed, so the full ring has to
// get past an entry whose object is gone without logging an error. The ring is opened directly
// with its kind and its seconds; no zone is involved.
TEST_F(HomeTriggerZonesTest, AResetRingFullAfterASpotWasUnloadedSkipsIt) {
    StartLandedHome();
    HomeTrigger* spot = ShippedSpot("Table");
    ASSERT_NE(spot, nullptr);
    HomeArchives::SetItem(spot->homePos, "Table");
    Frames(kInitFrames);
    ASSERT_EQ(HomeMgr::instance->triggerList.size(), 1u);
    engine::Destroy(spot->gameObject());
    Frames(1);
    Main::Instance->uiMgr->OpenUISync(Framework::CircleTipsUI, {ETriggerType::Reset, 0.1f});
    Frames(FramesOf(0.1f) + 2);
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A door hides itself as soon as the component is added, then waits for Door::kShowDelay. The
// frames run to five before that moment and then ten more, ending five after it. The second door
// is destroyed in between, while its own delay is still running.
TEST_F(HomeTriggerZonesTest, ADoorShowsASecondAfterTheSceneStartsUnlessItWasUnloaded) {
    StartLandedHome();
    engine::GameObject* door = engine::GameObject::Create("Door");
    door->AddComponent<Door>();
    engine::GameObject* gone = engine::GameObject::Create("GoneDoor");
    gone->AddComponent<Door>();
    EXPECT_FALSE(door->activeSelf());
    Frames(FramesOf(Door::kShowDelay) - 5);
    EXPECT_FALSE(door->activeSelf());
    engine::Destroy(gone);
    Frames(10);
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(HomeTriggerZonesTest, AClockShowsTheLocalTimeAndFollowsItEveryHundredAndTwentyFrames) {
    StartLandedHome();
    SetDeviceTime(15, 42, 50);
    engine::GameObject* face = engine::GameObject::Create("Clock");
    // Kept inactive until both hands are assigned, so the clock does not start without them.
    face->SetActive(false);
    auto* clock = face->AddComponent<Clock>();
    clock->hourTran = engine::GameObject::Create("Hour", face->transform())->transform();
    clock->minuteTran = engine::GameObject::Create("Minute", face->transform())->transform();
    face->SetActive(true);
    Frames(1);
    const auto expect = [&](const char* when) {
        const Framework::DateTime local = Framework::DateTime::UtcNow().ToLocalTime();
        const float minute = static_cast<float>(local.Minute());
        // The hour hand moves 30 degrees an hour and half a degree a minute, the minute hand 6
        // degrees a minute; seconds do not count. With local time equal to UTC, 15:42:50 gives 3 *
        // 30 + 21 = 111 and 42 * 6 = 252 degrees.
        EXPECT_NEAR(TurnOf(clock->hourTran.get()), static_cast<float>(local.Hour() % 12) * 30 + minute / 2, 0.01f)
            << when;
        EXPECT_NEAR(TurnOf(clock->minuteTran.get()), minute * 6, 0.01f) << when;
    };
    expect("at start");
    const float shown = TurnOf(clock->minuteTran.get());
    SetDeviceTime(3, 7, 0);
    // Stops on the last frame before a multiple of kRefreshFrames, so that exactly one more frame
    // triggers the refresh. Until then the minute hand must keep the very same angle although the
    // device time has changed.
    while (engine::Time::frameCount() % Clock::kRefreshFrames != Clock::kRefreshFrames - 1) {
        Frames(1);
    }
    EXPECT_EQ(TurnOf(clock->minuteTran.get()), shown) << "not yet refreshed";
    Frames(1);
    expect("after a refresh");
}

} // namespace
} // namespace Zor
