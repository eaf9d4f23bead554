#include "StandInFixture.h"

#include "services/ads/DorvikMessageAD.h"
#include "services/desktop/DesktopAdCanvas.h"
#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopAdStrip.h"
#include "services/desktop/DesktopAdStripKeeper.h"
#include "services/desktop/DesktopAdTexts.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/render/Screen.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <vector>

namespace Zor {
namespace {

class StandInAdTest : public StandInFixture {
protected:
    // Gives null when no object goes by the panel's name, which the tests use as proof that the
    // panel has closed.
    static DesktopAdPanel* Panel() {
        engine::GameObject* object = engine::GameObject::Find(DesktopAdPanel::kObjectName);
        return object ? object->GetComponent<DesktopAdPanel>() : nullptr;
    }
    static std::string Countdown() { return LabelAt("DesktopAdPanel/Panel/Countdown/Label"); }
    // A missing object gives "(none)", so a wrong path shows up as a failed comparison with
    // readable text. An object that is found has to carry a Text.
    static std::string LabelAt(const std::string& path) {
        engine::GameObject* label = engine::GameObject::Find(path);
        return label ? label->GetComponent<engine::Text>()->text() : "(none)";
    }
    // Invokes the handler directly, without a hit test, so a click lands even on a button that
    // something covers. The fatal assertion leaves only this helper; the calling test goes on.
    static void Click(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Appends each result instead of keeping the last one, so a callback that runs twice is seen
    // as two entries. It holds the fixture's address and must not run after the test has ended.
    AdsMgr::FinishedAction Record() {
        return [this](bool result) { got.push_back(result); };
    }

    std::vector<bool> got;
};

struct Viewing {
    const char* name;
    // Seconds the person watches before pressing the close button.
    double watched;
    // Decides both the label expected after the watching and the result expected after the close.
    bool rewarded;
};

TEST_F(StandInAdTest, ARewardedVideoPaysWhenThePersonWatchesItsCountdownToTheEnd) {
    const Viewing viewings[] = {
        {"to the end", DesktopAdPanel::kRewardedSeconds + 0.5, true},
        {"closed early", DesktopAdPanel::kRewardedSeconds - 1, false},
    };
    for (const Viewing& viewing : viewings) {
        SCOPED_TRACE(viewing.name);
        // Both viewings share one fixture, so the first one's result has to go before the second
        // is judged.
        got.clear();
        ads().PlayRewardAds(Record());
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Countdown(), "Reward in 5 s");
        // The countdown starts at 5 s: the first viewing watches 5.5 s and passes its end, the
        // second watches 4 s and leaves 1 s on the label.
        Seconds(viewing.watched);
        EXPECT_EQ(Countdown(), viewing.rewarded ? "Reward earned" : "Reward in 1 s");
        EXPECT_TRUE(got.empty()) << "nothing is paid before the close";
        // A closed panel goes by its name at once; its button may still be pressed until it is gone.
        engine::Button* close = Panel()->closeButton();
        close->onClick.Invoke();
        close->onClick.Invoke();
        // A tenth of a second makes six frames, which let the closed panel go and would bring out
        // a late second result.
        Seconds(0.1);
        EXPECT_EQ(got, std::vector<bool>{viewing.rewarded}) << "one result however often close is pressed";
        EXPECT_EQ(Panel(), nullptr);
    }
}

TEST_F(StandInAdTest, AnInterstitialShowsItsPanelAndEndsWithItsClose) {
    ads().PlayInterstitialAds("game_lc", Record(), false);
    EXPECT_EQ(Panel(), nullptr) << "the interstitial comes a second after the request";
    // That is 66 frames, a few beyond the one-second delay, so the panel has only just opened and
    // its countdown still reads the full 3 s.
    Seconds(1.1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->kind(), DesktopAdPanel::Kind::Interstitial);
    EXPECT_EQ(Countdown(), "Ends in 3 s");
    Seconds(DesktopAdPanel::kInterstitialSeconds);
    EXPECT_EQ(Countdown(), "You may close it");
    Click("DesktopAdPanel/Panel/Close");
    Seconds(0.1);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(StandInAdTest, BannersAndMessageAdvertisementsShowPlaceholdersThatAnswerLikeTheSdk) {
    ads().StartBannerAds(true, "banner");
    // The second request has to replace the first strip. If both stood, the single hide below
    // would leave one for the search by name to find.
    ads().StartBannerAds(true, "banner");
    Seconds(0.1);
    EXPECT_NE(engine::GameObject::Find(DesktopAdStrip::kBannerName), nullptr);
    ads().HideBannerAds();
    Seconds(0.1);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kBannerName), nullptr)
        << "a replaced strip leaves none";

    ads().PlayMessageADRight();
    // No frame runs between these requests and the clicks, so both strips have to exist by the
    // time the calls return.
    hub->dorvikMgr->messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
    Click(std::string(DesktopAdStrip::kButtonName) + "/Ad");
    Click(std::string(DesktopAdStrip::kBottomName) + "/Strip/Close");
    Seconds(0.1);
    const DorvikMessageAD& message = *hub->dorvikMgr->messageAD;
    EXPECT_TRUE(message.isBtnAdClick);
    EXPECT_TRUE(message.needCheckTM);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kBottomName), nullptr);
    ads().HideMessageAD();
    Seconds(0.1);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kButtonName), nullptr);
}

// The person at the window reads the stand-in in the language the game is played in.
TEST_F(StandInAdTest, ThePanelsAndStripsSpeakTheGamesLanguage) {
    struct Case {
        DesktopAdTexts::Language language;
        const char* title;
        const char* countdown;
        const char* close;
        const char* message;
    };
    const Case cases[] = {
        {DesktopAdTexts::Language::Chinese, "激励视频", "5 秒后获得奖励", "关闭", "信息广告"},
        {DesktopAdTexts::Language::English, "Rewarded video", "Reward in 5 s", "Close",
         "Message advertisement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The presenter was given a function that reads this member, so assigning it is enough to
        // change the language without a new run. It has to be set before the request that builds
        // the texts.
        language = c.language;
        ads().PlayRewardAds(Record());
        EXPECT_EQ(LabelAt("DesktopAdPanel/Panel/Title/Label"), c.title);
        EXPECT_EQ(Countdown(), c.countdown);
        EXPECT_EQ(LabelAt("DesktopAdPanel/Panel/Close/Label"), c.close);
        Click("DesktopAdPanel/Panel/Close");
        // This strip is not closed at the end of a pass, so in the second pass the new request
        // also has to replace the Chinese strip before its label is read.
        hub->dorvikMgr->messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
        EXPECT_EQ(LabelAt(std::string(DesktopAdStrip::kBottomName) + "/Strip/Label"), c.message);
        // Lets the closed panel go, so that the next pass finds its own panel under the same name.
        Seconds(0.1);
    }
}

// A strip never lies over a button of a screen under it, where it would take the player's click: it
// moves along its edge to a free place, and hides while there is none.
class StandInStripPlaceTest : public StandInAdTest {
protected:
    // The desktop's portrait window.
    void SetUp() override {
        // The size is set before the world is built. The canvas system and the game screen come
        // after the base set-up, because that resets the runtime and would drop objects made
        // earlier.
        engine::Screen::SetSize(540, 960);
        StandInAdTest::SetUp();
        engine::CanvasSystem::Install();
        screen = DesktopAdCanvas::Make("GameScreen", 100);
    }
    // The world goes first, while the window size it was laid out for still holds.
    void TearDown() override {
        StandInAdTest::TearDown();
        engine::Screen::Reset();
    }
    // A button of the game's screen, anchored at the bottom centre.
    engine::RectTransform* Button(const char* name, glm::vec2 position, glm::vec2 size) {
        engine::Button* button = DesktopAdCanvas::MakeButton(screen, name, name, {0.5f, 0}, position, size,
                                                             engine::Color::White());
        return button->gameObject()->GetComponent<engine::RectTransform>();
    }
    // The placeholder kept on that canvas, shown or hidden.
    static engine::RectTransform* Strip(const char* canvas) {
        // Goes through the keeper on the canvas, because a hidden strip has to be returned too. A
        // missing canvas or keeper gives null.
        engine::GameObject* object = engine::GameObject::Find(canvas);
        const auto* keeper = object ? object->GetComponent<DesktopAdStripKeeper>() : nullptr;
        return keeper ? keeper->strip() : nullptr;
    }
    // The order is banner, bottom, button; the indices in the failure messages count in it.
    static std::vector<engine::RectTransform*> Strips() {
        return {Strip(DesktopAdStrip::kBannerName), Strip(DesktopAdStrip::kBottomName),
                Strip(DesktopAdStrip::kButtonName)};
    }
    void ShowEveryStrip() {
        ads().StartBannerAds(true, "banner");
        ads().PlayMessageADRight();
        hub->dorvikMgr->messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
        // The strips are placed while frames run, so their positions are read only after these.
        Seconds(0.1);
    }

    engine::GameObject* screen = nullptr;
};

TEST_F(StandInStripPlaceTest, EachStripMovesOffTheButtonsUnderItAndOffTheOtherStrips) {
    // Where the banner, the bottom advertisement and the button advertisement first stand: a win
    // screen's confirm, a bottom bar and a button at the right edge.
    const std::vector<engine::RectTransform*> buttons{Button("Confirm", {0, 200}, {400, 120}),
                                                      Button("Bar", {0, 55}, {700, 100}),
                                                      Button("Side", {300, 640}, {200, 200})};
    ShowEveryStrip();
    const std::vector<engine::RectTransform*> strips = Strips();
    for (size_t i = 0; i < strips.size(); ++i) {
        ASSERT_NE(strips[i], nullptr) << i;
        // A hidden strip would keep clear of the buttons without having moved, so being shown is
        // checked before the overlaps.
        EXPECT_TRUE(strips[i]->gameObject()->activeSelf()) << i << " has free places to go";
        // The strips and the buttons sit on different canvases, so they are compared in world
        // space.
        const engine::Rect at = strips[i]->WorldRect();
        for (const engine::RectTransform* button : buttons) {
            EXPECT_FALSE(at.Overlaps(button->WorldRect())) << i << " covers " << button->gameObject()->name;
        }
        // Only earlier strips are compared, which takes each pair once: strip 2 is checked against
        // 0 and 1.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(at.Overlaps(strips[j]->WorldRect())) << i << " covers the strip " << j;
        }
    }
}

TEST_F(StandInStripPlaceTest, AStripHidesWhileButtonsFillItsEdgeAndComesBackWhenTheyGo) {
    // Centred 640 up with a height of 1280, the wall starts at the bottom edge, and its width of
    // 4000 leaves no free place along an edge for any of the three strips.
    engine::RectTransform* wall = Button("Wall", {0, 640}, {4000, 1280});
    ShowEveryStrip();
    for (const engine::RectTransform* strip : Strips()) {
        ASSERT_NE(strip, nullptr);
        EXPECT_FALSE(strip->gameObject()->activeSelf()) << strip->gameObject()->name;
    }
    // Nothing requests the strips again, so they have to come back by themselves once the wall is
    // inactive.
    wall->gameObject()->SetActive(false);
    Seconds(0.1);
    for (const engine::RectTransform* strip : Strips()) {
        EXPECT_TRUE(strip->gameObject()->activeSelf()) << strip->gameObject()->name;
    }
}

} // namespace
} // namespace Zor
