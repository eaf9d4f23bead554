/*
 * Walks the main stage's weapon through its wait, from opening the panel to claiming the weapon.
 * HomeWithStands builds the home, OpenFromStand fills the ring to open the panel, and taps then
 * spend diamonds, start an advertisement or claim. One remaining time is seen in three places, the
 * archive, the panel and the label over the stand, and the tests check that they agree. When it
 * runs out the panel swaps its Unlocking group for Finish, and a claim moves the next weapon onto
 * the stage.
 */
#include "tests/game/home/WeaponStandFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGuide.h"
#include "data/static/SDWeapon.h"
#include "fighters/input/RoleInput.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/screens/EUIType.h"
#include "framework/time/TimeMgr.h"
#include "game/cameras/MainCamera.h"
#include "screens/LanguageHelper.h"
#include "screens/weapon/UIWeaponHandler.h"
#include "screens/weapon/UIWeaponTips.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// Screen 1002 opened the way the player opens it: standing on the main stage until the ring is full,
// then tapping its buttons.
class WeaponPanelTest : public WeaponStandFixture {
protected:
    static constexpr const char* kUnlocking = "Bottom/Unlocking";
    static constexpr const char* kTwoBtns = "Bottom/Unlocking/TwoBtns";

    // The panel of the weapon on the main stage, opened from the stand, with the diamonds given.
    void OpenPanel(const std::string& weapon, int diamonds) {
        // The assertions return from the helper alone, not from the test that called it, and need
        // a helper returning void.
        ASSERT_NE(HomeWithStands(weapon), nullptr);
        OpenFromStand(diamonds);
    }
    void OpenFromStand(int diamonds) {
        // AddDiamonds takes a change, not a total: to reach 100 from 30 it is given 70, and from
        // 130 it is given -30.
        PlayerArchive::AddDiamonds(diamonds - PlayerArchive::diamond());
        StandOn(WeaponStation::mainStation());
        // The trigger time plus a fifth of a second, turned into frames at 60 a second, so the
        // ring is surely full before the panel is looked for.
        Frames(static_cast<int>(60 * (WeaponStation::kTriggerTime + 0.2f)));
        DismissAds();
        ASSERT_NE(View(Framework::WeaponItemUI), nullptr) << "the ring did not open the weapon panel";
    }
    static UIWeaponHandler* Panel() { return UIWeaponHandler::Get(); }
    static bool Shown(const std::string& path) {
        // A child that does not exist counts as not shown, and so does one that is active itself
        // under a hidden parent.
        const engine::GameObject* child = Child(Framework::WeaponItemUI, path);
        return child && child->activeInHierarchy();
    }
    static void TapChild(const std::string& path) { Tap(Child(Framework::WeaponItemUI, path)); }
    static std::string HeldWeapon() {
        // Gives an empty text when there is no player, no weapon component or nothing in hand, so
        // tests can compare without checking for null.
        const Weapon* weapon = Self() && Self()->rWeapon ? Self()->rWeapon->GetCurWeapon() : nullptr;
        return weapon ? weapon->itemID : "";
    }
    static std::string LabelState() {
        const UIWeaponTips* tips = WeaponStation::mainStation()->weaponTips();
        const engine::GameObject* go = tips ? tips->go() : nullptr;
        // The label has two states, told apart by whether its Finish child is switched on; "none"
        // means that there is no label object.
        return !go ? "none" : go->transform()->Find("Finish")->gameObject()->activeSelf() ? "Finish" : "Unlocking";
    }
};

TEST_F(WeaponPanelTest, ItsTemplatesHaveEveryWidgetTheCodeAsksFor) {
    // Must exist before the panel opens, because the lines of interest are written while it is
    // being built.
    ErrorLines errors;
    OpenPanel("Hammer", 0);
    for (const std::string& line : errors.lines) {
        // Looks just for lines naming the panel or the station, so errors from elsewhere in the
        // home do not fail this test.
        EXPECT_EQ(line.find("UIWeapon"), std::string::npos) << line;
        EXPECT_EQ(line.find("WeaponStation"), std::string::npos) << line;
    }
}

TEST_F(WeaponPanelTest, TheSpearOffersOnlyDiamondsEveryOtherWeaponAnAdvertisementToo) {
    struct Case {
        const char* weapon;
        bool advertisement;
    };
    OpenPanel("Spear", 0);
    for (const Case& c : {Case{"Spear", false}, Case{"Hammer", true}, Case{"Vacuum", true}}) {
        SCOPED_TRACE(c.weapon);
        // The next weapon of the chain put on the main stage, its panel opened from the stand again.
        MainObject()->uiMgr->CloseUI(Framework::WeaponItemUI);
        // Does without the ring: the weapon is put on the stage in the archive, InitWeapon brings
        // the stand up to date with it, and the panel is then opened directly. The old panel is
        // closed first so that the texts read belong to the new weapon.
        WeaponArchives::UnlockWeapon(c.weapon);
        WeaponStation::mainStation()->InitWeapon(false);
        WeaponStation::mainStation()->OpenSpeedWeaponUI();
        DismissAds();
        const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(c.weapon);
        EXPECT_TRUE(Shown(kUnlocking));
        EXPECT_FALSE(Shown("Bottom/Finish"));
        EXPECT_EQ(Shown("Bottom/Unlocking/OneBtn"), !c.advertisement);
        EXPECT_EQ(Shown(kTwoBtns), c.advertisement);
        // The diamond button exists in both groups, so the same checks run on whichever group the
        // weapon shows.
        const std::string group = c.advertisement ? kTwoBtns : "Bottom/Unlocking/OneBtn";
        EXPECT_EQ(TextOf(Framework::WeaponItemUI, "Bottom/Title/Text"), LanguageHelper::GetText(row->name));
        EXPECT_EQ(TextOf(Framework::WeaponItemUI, group + "/GoldSpeedUp/Gold/Text"), std::to_string(row->price));
        // Half an hour a tap, in whole minutes.
        EXPECT_EQ(TextOf(Framework::WeaponItemUI, group + "/GoldSpeedUp/TimeText"), "加速30分钟");
        if (c.advertisement) {
            // An advertisement is worth an hour on the Vacuum and half an hour on the Hammer. The
            // std::string makes this a comparison of text; two char pointers would compare
            // addresses. The expected labels are Chinese, so the test needs that language set.
            EXPECT_EQ(TextOf(Framework::WeaponItemUI, std::string(kTwoBtns) + "/AdsSpeedUp/TimeText"),
                      c.weapon == std::string("Vacuum") ? "看广告加速1小时" : "看广告加速0.5小时");
        }
    }
}

TEST_F(WeaponPanelTest, ADiamondSpeedUpChargesThePriceAndTakesHalfAnHourOff) {
    OpenPanel("Hammer", 100);
    const float before = WeaponArchives::GetWeaponLeftTime("Hammer");
    TapChild(std::string(kTwoBtns) + "/GoldSpeedUp");
    // The Hammer's speed-up costs 30, so 100 becomes 70, on disk as well.
    EXPECT_EQ(PlayerArchive::diamond(), 70);
    EXPECT_EQ(DiamondsOnDisk(), 70);
    // The wait keeps running between the two readings, hence the second of tolerance around the
    // 1800 taken off.
    EXPECT_NEAR(WeaponArchives::GetWeaponLeftTime("Hammer"), before - 1800, 1);
    // The panel counts down a time of its own, so a speed-up has to reach it as well as the
    // archive.
    EXPECT_NEAR(Panel()->leftTime(), WeaponArchives::GetWeaponLeftTime("Hammer"), 0.1);
    EXPECT_EQ(TextOf(Framework::WeaponItemUI, "Bottom/Unlocking/Time/Text"),
              Framework::TimeMgr::FormatTime(static_cast<int>(Panel()->leftTime())));
    // The label over the stand took the new time too.
    EXPECT_NEAR(WeaponStation::mainStation()->weaponTips()->time(), Panel()->leftTime(), 0.1);
    // The 70 diamonds left still cover another tap at 30, so the hint for players who are short
    // stays hidden.
    EXPECT_FALSE(Shown(std::string(kTwoBtns) + "/AdsTips"));
}

TEST_F(WeaponPanelTest, AShortPlayerIsToldAndChargedNothing) {
    // One diamond below the price of 30, the largest sum that must still be refused.
    OpenPanel("Hammer", 29);
    // The home's toasts, which its screen opens with the island.
    MainObject()->uiMgr->OpenUISync(Framework::NoticeUI);
    const engine::Image* button = Child(Framework::WeaponItemUI, std::string(kTwoBtns) + "/GoldSpeedUp")
                                      ->GetComponent<engine::Image>();
    // The grey look comes from a material on the image; an affordable button has none.
    EXPECT_NE(button->material, nullptr) << "the diamond button is not grey";
    EXPECT_TRUE(Shown(std::string(kTwoBtns) + "/AdsTips"));
    const float before = WeaponArchives::GetWeaponLeftTime("Hammer");
    TapChild(std::string(kTwoBtns) + "/GoldSpeedUp");
    EXPECT_EQ(PlayerArchive::diamond(), 29);
    EXPECT_NEAR(WeaponArchives::GetWeaponLeftTime("Hammer"), before, 0.1);
    // Gives the toast a second and a half to appear before its texts are searched.
    Frames(90);
    const engine::GameObject* notice = View(Framework::NoticeUI);
    ASSERT_NE(notice, nullptr);
    bool told = false;
    std::vector<engine::Text*> texts;
    notice->GetComponentsInChildren(texts, true);
    for (const engine::Text* text : texts) {
        told = told || text->text() == LanguageHelper::GetText("UINotice_Baoshibuzu");
    }
    EXPECT_TRUE(told);
}

TEST_F(WeaponPanelTest, TheTutorialsWeaponStepEndsAtTheFirstSpeedUpTapEvenWithoutDiamonds) {
    ASSERT_NE(HomeWithStands("Spear"), nullptr);
    // Finishes tutorial steps until the weapon step is current, ten at the most so that the loop
    // ends even if it does not come. This has to happen before the panel opens.
    for (int i = 0; i < 10 && PlayerArchive::guideStep() != "buyWeapon"; ++i) {
        PlayerArchive::FinishGuide("");
    }
    ASSERT_EQ(PlayerArchive::guideStep(), "buyWeapon");
    // The home already stands, so this opens the panel without building it again through
    // OpenPanel.
    OpenFromStand(0);
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    EXPECT_EQ(PlayerArchive::guideStep(), "upgradeWeapon");
    // Nothing charged: only the step's own award came in.
    EXPECT_EQ(PlayerArchive::diamond(), StaticData::SDGuide::GetData("buyWeapon")->awardDiamond);
    EXPECT_TRUE(Shown(kUnlocking));
}

TEST_F(WeaponPanelTest, ASpeedUpLargerThanTheWaitEndsItAtOnce) {
    // The Spear waits an hour: two paid half hours end it.
    OpenPanel("Spear", 100);
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    EXPECT_TRUE(Shown(kUnlocking));
    // Standing on the ring has used up a few seconds of the hour, so this second half hour is
    // longer than what is left and the wait must end at zero.
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    EXPECT_FALSE(Shown(kUnlocking));
    EXPECT_TRUE(Shown("Bottom/Finish"));
    // Two speed-ups at 20 each take 100 down to 60.
    EXPECT_EQ(PlayerArchive::diamond(), 60);
    // No frames run after the tap: the station, its effect and its label must change along with
    // the panel.
    EXPECT_EQ(WeaponStation::mainStation()->weaponState(), EWeaponState::CanGet);
    EXPECT_EQ(ShownEffect(WeaponStation::mainStation()), "NewWeaponEff");
    EXPECT_EQ(LabelState(), "Finish");
}

TEST_F(WeaponPanelTest, AWatchedAdvertisementTakesItsHoursOffAndHandsOverTheWeaponOnTrial) {
    OpenPanel("Hammer", 0);
    const float before = WeaponArchives::GetWeaponLeftTime("Hammer");
    TapChild(std::string(kTwoBtns) + "/AdsSpeedUp");
    AnswerRewardedVideo(true);
    // Half an hour off, with a second of slack. Time that passes by itself lowers the value
    // further, so there is no lower bound.
    EXPECT_LT(WeaponArchives::GetWeaponLeftTime("Hammer"), before - 1800 + 1);
    // A trial puts the weapon in the character's hand but not among the owned ones; its wait goes
    // on.
    EXPECT_FALSE(WeaponArchives::HasWeapon("Hammer"));
    EXPECT_EQ(MainObject()->lastTryWeapon, "Hammer");
    Frames(10);
    EXPECT_EQ(HeldWeapon(), "Hammer");
}

TEST_F(WeaponPanelTest, AClosedAdvertisementGrantsNothing) {
    OpenPanel("Hammer", 0);
    const std::string held = HeldWeapon();
    const float before = WeaponArchives::GetWeaponLeftTime("Hammer");
    TapChild(std::string(kTwoBtns) + "/AdsSpeedUp");
    AnswerRewardedVideo(false);
    // The wait still runs while the video is answered, so up to a minute may pass, far less than
    // the 1800 seconds of a grant.
    EXPECT_GT(WeaponArchives::GetWeaponLeftTime("Hammer"), before - 60);
    EXPECT_EQ(MainObject()->lastTryWeapon, "");
    EXPECT_EQ(HeldWeapon(), held);
}

TEST_F(WeaponPanelTest, ClaimingOwnsAndEquipsTheWeaponAndPutsTheNextOneOnTheMainStage) {
    // Exactly the price of the Spear's two speed-ups.
    OpenPanel("Spear", 40);
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    ASSERT_TRUE(Shown("Bottom/Finish"));
    TapChild("Bottom/Finish/Confirm");
    // While this flag is set the panel is playing its claim sequence and ignores further taps.
    EXPECT_TRUE(Panel()->isShowAnim());
    // A second claim and the close button wait for the sequence.
    TapChild("Bottom/Finish/Confirm");
    TapChild("Bottom/Title/Button");
    EXPECT_NE(View(Framework::WeaponItemUI), nullptr);
    // The length of the claim sequence and ten frames more for the panel to close.
    Frames(static_cast<int>(60 * UIWeaponHandler::kClaimTime) + 10);
    EXPECT_EQ(View(Framework::WeaponItemUI), nullptr);
    // The handler is still there after its view has closed, so its state can be read.
    EXPECT_FALSE(Panel()->isShowAnim());
    EXPECT_TRUE(WeaponArchives::HasWeapon("Spear"));
    EXPECT_EQ(WeaponArchives::curUseWeapon(), "Spear");
    EXPECT_EQ(WeaponArchives::curMainStageWeapon(), "Hammer");
    EXPECT_EQ(HeldWeapon(), "Spear");
    // The claimed weapon now stands on its own station, while the main stage has gone on to the
    // Hammer and its wait.
    const WeaponStation* own = WeaponStation::FindWeaponStation("Spear");
    ASSERT_NE(own->weaponGo(), nullptr);
    EXPECT_EQ(ShownEffect(own), "FinishEffect");
    const WeaponStation* stage = WeaponStation::mainStation();
    EXPECT_EQ(stage->weaponId, "Hammer");
    ASSERT_NE(stage->weaponGo(), nullptr);
    // A search from the back limited to position 0 finds the text just at the start, so the name
    // may carry a suffix.
    EXPECT_EQ(stage->weaponGo()->name.rfind("Hammer_Display", 0), 0u);
    EXPECT_EQ(ShownEffect(stage), "UnlockingEffect");
    EXPECT_EQ(LabelState(), "Unlocking");
    // The panel's close gave the player the character and the camera back.
    EXPECT_TRUE(Self()->rInput->canInput);
    EXPECT_FALSE(Self()->mainCamera->outParent);
}

TEST_F(WeaponPanelTest, TheWaitRunningOutWhileOpenShowsTheClaim) {
    OpenPanel("Spear", 20);
    // One speed-up leaves a little under half an hour, which keeps the loop below short.
    TapChild("Bottom/Unlocking/OneBtn/GoldSpeedUp");
    ASSERT_TRUE(Shown(kUnlocking));
    // The panel counts its half hour left down by the frames' time: five-minute frames here.
    for (int i = 0; i < 7 && Shown(kUnlocking); ++i) {
        // Updates the panel directly with 300 seconds a step. Just under 1800 seconds remain, so
        // the sixth step ends the wait; the seventh is spare, and stops the loop should the claim
        // fail to show.
        Panel()->OnUpdate(300);
    }
    EXPECT_TRUE(Shown("Bottom/Finish"));
    // The last step overshoots, and the time must stop at exactly 0 instead of going negative.
    EXPECT_EQ(Panel()->leftTime(), 0);
    EXPECT_EQ(TextOf(Framework::WeaponItemUI, "Bottom/Unlocking/Time/Text"), "00:00:00");
}

TEST_F(WeaponPanelTest, TakingTheWeaponOffLeavesTheFightersOwnWeaponEquipped) {
    ASSERT_NE(HomeWithStands("Hammer"), nullptr);
    // Read before the Spear is put on, since taking it off must bring back this weapon.
    const std::string initial = WeaponArchives::curUseWeapon();
    WeaponArchives::ConfirmNewWeapon("Spear");
    // Calls the handler itself, with no panel open; the archive changes at once, the weapon in
    // hand some frames later.
    Panel()->DressWeapon(StaticData::SDWeapon::GetData("Spear"), false);
    EXPECT_EQ(WeaponArchives::curUseWeapon(), "Spear");
    Frames(5);
    EXPECT_EQ(HeldWeapon(), "Spear");
    Panel()->TakeOffWeapon(StaticData::SDWeapon::GetData("Spear"));
    EXPECT_EQ(WeaponArchives::curUseWeapon(), initial);
    Frames(5);
    EXPECT_NE(HeldWeapon(), "Spear");
}

} // namespace
} // namespace Zor
