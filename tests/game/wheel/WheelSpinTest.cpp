/*
 * Drives the prize wheel from opening to claim and checks the disc, the panels, the archives and
 * the home scene after it. SpinTo fixes the draw and steps until the disc rests, which leaves a
 * test inside the sector's glow; WaitForResult then carries it to the result panel, and a tap on
 * FinalGet/Close claims the prize. That order matters, since prizes are compared with values read
 * before the claim. The sector numbers used throughout are positions in the award list that the
 * first test pins down.
 */
#include "WheelFixture.h"

#include "data/archives/PlayerArchive.h"
#include "framework/util/StringHelper.h"
#include "game/cameras/MainCamera.h"
#include "game/home/WeaponStation.h"
#include "fighters/role/Role.h"
#include "screens/LanguageHelper.h"

#include "engine/ui/widgets/Button.h"

namespace Zor {
namespace {

class WheelSpinTest : public WheelFixture {};

TEST_F(WheelSpinTest, TheTemplateHasEveryChildAndTheSectorsInTheirOrder) {
    ASSERT_NE(AtHome(), nullptr);
    OpenWheel();
    ASSERT_NE(View(kWheel), nullptr);
    EXPECT_TRUE(Shown(kWheel, "ZhuanPan"));
    EXPECT_FALSE(Shown(kWheel, "FinalGet")) << "the result panel waits for the spin";
    const auto& awards = UIZhuanPanHandler::Get()->awardList();
    // The size is asserted, not just expected, because the loop below indexes the eight expected
    // entries by the award list's length.
    ASSERT_EQ(awards.size(), 8u);
    using T = EZhuanPanAwardType;
    // The other tests lean on this order: sector 2 pays 1000 gold, 1 and 7 pay 30 and 60 diamonds,
    // 0 gives three weapon levels and 6 gives one. Reordering the awards means changing the sector
    // numbers there too.
    const std::pair<T, int> expected[] = {{T::UpgradeWeapon, 3}, {T::Diamond, 30}, {T::Gold, 1000}, {T::Gold, 500},
                                          {T::Diamond, 30},      {T::Gold, 500},   {T::UpgradeWeapon, 1},
                                          {T::Diamond, 60}};
    for (size_t i = 0; i < awards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(awards[i].type, expected[i].first);
        EXPECT_EQ(awards[i].cnt, expected[i].second);
        EXPECT_FALSE(Shown(kWheel, "ZhuanPan/CircleBg/CircleBg/Container_" + std::to_string(i) + "/HightLight"));
    }
    // Child lookups that fail softly would not stop the test, so the captured log must also be
    // free of lines that mention the UI template.
    EXPECT_FALSE(log.Contains("UI template")) << testing::PrintToString(log.lines);
}

TEST_F(WheelSpinTest, SectorTwoWithSixTurnsTurnsTheDiscBy2250DegreesAndPaysAThousandGoldAtTheClaim) {
    ASSERT_NE(AtHome(), nullptr);
    OpenWheel();
    const int gold = PlayerArchive::gold();
    // Eight sectors are 45 degrees each, so six whole turns and two sectors make 6 * 360 + 2 * 45
    // = 2250; the minus sign is the direction about z. SpinTo adds up the change of each frame,
    // because the resting angle alone would show just -90.
    EXPECT_NEAR(SpinTo(2, 6), -2250.0f, 0.5f);
    EXPECT_EQ(UIZhuanPanHandler::Get()->resultIndex(), 2);
    // SpinTo runs five frames past the spin time, so this looks at the first moments of the glow.
    // Stepping more frames before these two checks could bring up the result panel.
    EXPECT_TRUE(Shown(kWheel, "ZhuanPan/CircleBg/CircleBg/Container_2/HightLight"));
    EXPECT_FALSE(Shown(kWheel, "FinalGet")) << "the sector glows before the result";
    WaitForResult();
    EXPECT_FALSE(Shown(kWheel, "ZhuanPan"));
    EXPECT_TRUE(Shown(kWheel, "FinalGet"));
    EXPECT_EQ(TextOf(kWheel, "FinalGet/Desc"), "x1000");
    EXPECT_EQ(PlayerArchive::gold(), gold) << "nothing is paid before the claim";
    Tap(Child(kWheel, "FinalGet/Close"));
    Frames(2);
    EXPECT_EQ(View(kWheel), nullptr) << "the claim closes the wheel";
    EXPECT_EQ(PlayerArchive::gold(), gold + 1000);
    // The saved amount is read two frames after the tap, so a payment credited piece by piece
    // during the flight would fail here.
    EXPECT_EQ(GoldOnDisk(), gold + 1000) << "the whole prize is credited and saved before the coins fly";
    Frames(3 * kSecond);
    EXPECT_EQ(PlayerArchive::gold(), gold + 1000) << "the flight adds nothing more";
}

TEST_F(WheelSpinTest, ATappedSpinTurnsTheDiscOnceAndShowsTheResult) {
    ASSERT_NE(AtHome(), nullptr);
    OpenWheel();
    engine::GameObject* front = Child(kWheel, "ZhuanPan/Front");
    // This spin goes through a real tap with no seed set, so any sector may come up and the checks
    // below work from the reported result.
    Tap(front);
    EXPECT_FALSE(front->GetComponent<engine::Button>()->interactable()) << "one spin per opening";
    Frames(static_cast<int>(UIZhuanPanHandler::kSpinTime * kSecond) + 5);
    const int won = UIZhuanPanHandler::Get()->resultIndex();
    // The index has to be valid before it goes into SpinAngle.
    ASSERT_GE(won, 0);
    // The number of turns drawn is unknown, so the difference is reduced to a single turn: a disc
    // at 90 degrees and a SpinAngle of -270 differ by 360, which leaves 0.
    EXPECT_NEAR(std::remainder(DiscAngle() - UIZhuanPanHandler::SpinAngle(won, 0), 360.0f), 0.0f, 0.01f);
    const float angle = DiscAngle();
    Tap(front);
    Frames(kSecond);
    EXPECT_NEAR(DiscAngle(), angle, 1e-3f) << "a second press turns nothing";
    WaitForResult();
    EXPECT_TRUE(Shown(kWheel, "FinalGet"));
}

TEST_F(WheelSpinTest, EverySectorWonStopsUnderThePointer) {
    ASSERT_NE(AtHome(), nullptr);
    for (int index = 0; index < UIZhuanPanHandler::kSectorCount; ++index) {
        SCOPED_TRACE(index);
        // The start button takes one press per opening, so each sector needs the wheel opened
        // afresh.
        OpenWheel();
        SpinTo(index, UIZhuanPanHandler::kMinTurns);
        // The pointer stands over the top of the disc: the won sector's icon is the highest of the eight.
        float highest = -1e9f;
        int top = -1;
        for (int i = 0; i < UIZhuanPanHandler::kSectorCount; ++i) {
            // World height is compared, not the local position, since the local position of an
            // icon does not change when its parent disc turns.
            const float y =
                Child(kWheel, "ZhuanPan/CircleBg/CircleBg/Container_" + std::to_string(i) + "/Icon")->transform()->position().y;
            if (y > highest) {
                highest = y;
                top = i;
            }
        }
        EXPECT_EQ(top, index);
        // The wheel is closed without a claim, so the result panel and its payment play no part in
        // this test.
        MainObject()->uiMgr->CloseUI(kWheel);
        Frames(2);
    }
}

TEST_F(WheelSpinTest, DiamondSectorsPayTheirDiamondsAtTheClaim) {
    ASSERT_NE(AtHome(), nullptr);
    for (auto [index, diamonds] : {std::pair{1, 30}, std::pair{7, 60}}) {
        SCOPED_TRACE(index);
        OpenWheel();
        // Read anew in each round, because the second round starts with the first round's 30
        // diamonds already paid.
        const int before = PlayerArchive::diamond();
        SpinTo(index, UIZhuanPanHandler::kMinTurns);
        WaitForResult();
        EXPECT_EQ(TextOf(kWheel, "FinalGet/Desc"), std::string("x").append(std::to_string(diamonds)));
        Tap(Child(kWheel, "FinalGet/Close"));
        Frames(2);
        EXPECT_EQ(PlayerArchive::diamond(), before + diamonds);
        EXPECT_EQ(DiamondsOnDisk(), before + diamonds);
        Frames(2 * kSecond);
    }
}

TEST_F(WheelSpinTest, ThreeLevelsOnAWeaponAtTwelveStopAtThirteenAndStillBurstThreeTimesAtItsStand) {
    ASSERT_NE(AtHome(), nullptr);
    // With the other owned weapons at the top level, the random choice of a weapon can fall on the
    // hammer alone, which makes the result predictable.
    OnlyUpgradable("Hammer", 12);
    ASSERT_NE(WeaponStation::FindWeaponStation("Hammer"), nullptr) << "the hammer has a stand at home";
    OpenWheel();
    SpinTo(0, UIZhuanPanHandler::kMaxTurns);
    WaitForResult();
    EXPECT_EQ(UIZhuanPanHandler::Get()->result().weaponId, "Hammer");
    EXPECT_EQ(SpriteOf(kWheel, "FinalGet/Frame/Image"), "Hammer-1");
    // The panel names the three levels won, though the hammer has room for one: 12 + 3 is held at
    // 13.
    EXPECT_EQ(TextOf(kWheel, "FinalGet/Desc"),
              Framework::StringHelper::Format(LanguageHelper::GetText("zhuanpan_upgrade"), 3));
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("Hammer"), 12) << "nothing is paid before the claim";
    Tap(Child(kWheel, "FinalGet/Close"));
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("Hammer"), kTopLvl);
    const MainCamera* camera = Self()->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->outParent) << "the camera flies out to the stand";
    // The stand's weapon point is the reference; the camera's target must lie kCameraDistance away
    // from it, not on it.
    const glm::vec3 point = WeaponStation::FindWeaponStation("Hammer")->weaponPoint()->position();
    EXPECT_NEAR(glm::length(camera->targetPosition - point), UIZhuanPanHandler::kCameraDistance, 0.01f)
        << "it stops short of the stand, looking at it";
    // BurstsOver counts rises in the number of live bursts from its own start, so frames must not
    // be stepped between the claim and this call, or bursts already alive would be missed. Five
    // seconds cover the three bursts, their end and the camera's way back, which the next two
    // checks rely on.
    EXPECT_EQ(BurstsOver(5 * kSecond), 3) << "one burst a level won, the top level or not";
    EXPECT_EQ(RootsNamed(kBurst), 0) << "each burst lives two seconds";
    EXPECT_FALSE(camera->outParent) << "the camera is back on the character";
}

TEST_F(WheelSpinTest, AnUpgradeForAWeaponWithoutAStandBurstsAtTheCharacterAndLeavesTheCameraAlone) {
    ASSERT_NE(AtHome(), nullptr);
    OnlyUpgradable("Bat", 3);
    ASSERT_EQ(WeaponStation::FindWeaponStation("Bat"), nullptr) << "the bat has no stand at home";
    OpenWheel();
    // Sector 6 gives a single level, so the bat goes from 3 to 4 and one burst is due.
    SpinTo(6, UIZhuanPanHandler::kMinTurns);
    WaitForResult();
    Tap(Child(kWheel, "FinalGet/Close"));
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("Bat"), 4);
    const MainCamera* camera = Self()->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    // The camera is checked after each of the 180 frames, since a short visit could begin and end
    // unseen between two single checks.
    EXPECT_EQ(BurstsOver(3 * kSecond, [camera] { EXPECT_FALSE(camera->outParent) << "no stand, no camera visit"; }), 1);
}

} // namespace
} // namespace Zor
