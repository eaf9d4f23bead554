/*
 * Checks the offer to try a weapon in exchange for a video. OpenTry shows the offer, WatchTrial
 * accepts it and completes the video, and a progress animation then runs before the offer closes.
 * The number of trials watched is kept in AdsArchive, so it carries over from one offer to the
 * next, and the second trial of a pair opens the prize wheel. A video closed early or a tap on
 * Close must leave that number and the trial weapon untouched.
 */
#include "WheelFixture.h"

#include "data/static/SDGrade.h"
#include "framework/util/StringHelper.h"
#include "screens/LanguageHelper.h"

#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>
#include <utility>

namespace Zor {
namespace {

class WeaponTryTest : public WheelFixture {
protected:
    // Must be a weapon the player does not own at the start; the wheel test asserts this and
    // checks that two trials have not changed it.
    static constexpr const char* kWeapon = "Bazooka";
    static bool OkEnabled() { return Child(kTry, "Confirm/Ok")->GetComponent<engine::Button>()->interactable(); }
    static void WatchTrial() {
        Tap(Child(kTry, "Confirm/Ok"));
        AnswerRewardedVideo(true);
    }
    // Through the progress animation to the screen's close.
    static void WaitForProgress() { Frames(static_cast<int>(UIWeaponTryHandler::kProgressTime * kSecond) + 5); }
};

TEST_F(WeaponTryTest, TheOfferShowsTheWeaponItsPictureAndThePairsProgress) {
    ASSERT_NE(AtHome(), nullptr);
    // The progress text counts from this number, so "0/2" below holds only from a fresh start.
    ASSERT_EQ(AdsArchive::weaponTryAdsCnt(), 0);
    OpenTry(kWeapon);
    ASSERT_NE(View(kTry), nullptr);
    EXPECT_EQ(TextOf(kTry, "Confirm/Content/Text_01"),
              Framework::StringHelper::Format(LanguageHelper::GetText("WeapoonTryFree"),
                                              LanguageHelper::GetText(StaticData::SDWeapon::GetData(kWeapon)->name)));
    const engine::Sprite* picture = Child(kTry, "Confirm/Unlock")->GetComponent<engine::Image>()->sprite().get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->path, "Assets/ABData/Textures/WeaponTry/Bazooka.png");
    EXPECT_EQ(picture->rect().width, 480.0f) << "the whole trial picture";
    EXPECT_EQ(picture->pivot(), glm::vec2(0.5f));
    EXPECT_EQ(TextOf(kTry, "Confirm/Progress/Progress"), "0/2");
    EXPECT_FALSE(Shown(kTry, "Confirm/Progress/Tips"));
    EXPECT_FALSE(log.Contains("UI template") || log.Contains("UINewWeaponTry")) << testing::PrintToString(log.lines);
}

// After the first win the new-grade popup opens and a second later the offer, both at one depth: the
// offer's backdrop spans the screen, takes the taps and leaves the popup's button too dark to read.
TEST_F(WeaponTryTest, OverTheNewGradePopupTheOfferDimsEverythingButItself) {
    ASSERT_NE(AtHome(), nullptr);
    MainObject()->uiMgr->OpenUISync(Framework::GetGrade, {&std::as_const(StaticData::SDGrade::dataList).at(1)});
    // One second at 60 frames, the gap between the popup and the offer.
    Frames(60);
    OpenTry(kWeapon);
    ASSERT_NE(View(Framework::GetGrade), nullptr);
    ASSERT_NE(View(kTry), nullptr);
    engine::GameObject* shade = Child(kTry, "Shade");
    ASSERT_NE(shade, nullptr);
    const auto* area = shade->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference make the shade exactly as large as its
    // parent, whatever the window's shape.
    EXPECT_EQ(area->anchorMin(), glm::vec2(0));
    EXPECT_EQ(area->anchorMax(), glm::vec2(1));
    EXPECT_EQ(area->sizeDelta(), glm::vec2(0));
    const auto* backdrop = shade->GetComponent<engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->raycastTarget);
    const engine::Color button = Child(Framework::GetGrade, "Button")->GetComponent<engine::Image>()->color;
    // Drawing the backdrop on top leaves 1 - alpha of the colour below. For a button whose
    // brightest channel is 1, an alpha of 0.9 leaves 0.1, just at the limit; a darker button would
    // allow a lighter backdrop.
    const float seen = std::max({button.r, button.g, button.b}) * (1 - backdrop->color.a);
    EXPECT_LE(seen, 0.1f) << "the popup's button shows through the offer";
}

TEST_F(WeaponTryTest, EverySecondTrialOpensThePrizeWheel) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_FALSE(WeaponArchives::HasWeapon(kWeapon));
    // The toasts awaited below appear on this screen, so it is opened unless the home has already
    // done so.
    if (!View(Framework::NoticeUI)) {
        MainObject()->uiMgr->OpenUISync(Framework::NoticeUI);
    }
    OpenTry(kWeapon);
    WatchTrial();
    // Read before the progress animation runs: the button is locked as soon as the video pays out,
    // while the offer is still on screen.
    EXPECT_FALSE(OkEnabled()) << "one trial per offer";
    EXPECT_EQ(AdsArchive::weaponTryAdsCnt(), 1);
    EXPECT_EQ(MainObject()->lastTryWeapon, kWeapon) << "the character takes the weapon on trial";
    EXPECT_EQ(TextOf(kTry, "Confirm/Progress/Progress"), "1/2");
    EXPECT_TRUE(ToastComes(LanguageHelper::GetText("tryWeaponSucceed")));
    // The offer is gone by the time the toast has come, so no further frames are needed here.
    EXPECT_EQ(View(kTry), nullptr);
    EXPECT_EQ(View(kWheel), nullptr) << "half a pair opens no wheel";

    OpenTry(kWeapon);
    // A new offer starts from the saved count of one, and the hint about the wheel shows because
    // this trial would complete the pair.
    EXPECT_EQ(TextOf(kTry, "Confirm/Progress/Progress"), "1/2");
    EXPECT_TRUE(Shown(kTry, "Confirm/Progress/Tips")) << "the next trial opens the wheel";
    WatchTrial();
    EXPECT_EQ(AdsArchive::weaponTryAdsCnt(), 2);
    EXPECT_EQ(TextOf(kTry, "Confirm/Progress/Progress"), "2/2");
    // Taken right after the video. The count already stands at 2, but the wheel has to wait until
    // the animation has finished and the offer has closed.
    EXPECT_EQ(View(kWheel), nullptr) << "the progress plays first";
    EXPECT_TRUE(ToastComes(LanguageHelper::GetText("tryWeaponSucceed")));
    EXPECT_EQ(View(kTry), nullptr);
    EXPECT_NE(View(kWheel), nullptr) << "the pair is complete";
    EXPECT_FALSE(WeaponArchives::HasWeapon(kWeapon)) << "a trial gives no weapon to keep";
}

TEST_F(WeaponTryTest, AVideoClosedEarlyGrantsNothingAndKeepsTheOffer) {
    ASSERT_NE(AtHome(), nullptr);
    OpenTry(kWeapon);
    Tap(Child(kTry, "Confirm/Ok"));
    AnswerRewardedVideo(false);
    // Runs for as long as a granted trial would take to close the offer, so the checks below would
    // notice a grant that came late.
    WaitForProgress();
    EXPECT_NE(View(kTry), nullptr);
    // Unlike after a finished video, the button can be pressed again and the player may retry on
    // the same offer.
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(AdsArchive::weaponTryAdsCnt(), 0);
    EXPECT_TRUE(MainObject()->lastTryWeapon.empty());
    EXPECT_EQ(TextOf(kTry, "Confirm/Progress/Progress"), "0/2");
}

TEST_F(WeaponTryTest, TheCloseButtonClosesTheOfferWithNothingGranted) {
    ASSERT_NE(AtHome(), nullptr);
    OpenTry(kWeapon);
    Tap(Child(kTry, "Confirm/Close"));
    // Closing by the button plays no progress, so two frames are enough.
    Frames(2);
    EXPECT_EQ(View(kTry), nullptr);
    EXPECT_EQ(AdsArchive::weaponTryAdsCnt(), 0);
    EXPECT_TRUE(MainObject()->lastTryWeapon.empty());
}

} // namespace
} // namespace Zor
