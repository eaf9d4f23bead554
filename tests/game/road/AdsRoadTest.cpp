#include "RoadFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "screens/notices/MainScreens.h"
#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"
#include "services/sdk/DorvikMgr.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/ScriptedPublisherSdk.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>
#include <vector>

namespace Zor {
namespace {

// The advertisements a run asks the publisher SDK for as the player goes from the tutorial's fight
// home and on to the second fight: what each scene load and each landing of the user's own character
// ask for.
class AdsRoadTest : public RoadFixture {
protected:
    long Count(const std::string& call) const { return std::count(sdk.calls.begin(), sdk.calls.end(), call); }
    static bool SelfLanded() {
        const Main* main = Main::Instance.get();
        const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
        return self && !self->isLeafing;
    }
    static void EndAndStart(GameType next) {
        EndGame();
        ASSERT_GE(UntilStarted(next), 0) << "no " << GameTypeName(next) << " game started";
    }

    ScriptedPublisherSdk sdk;
};

TEST_F(AdsRoadTest, LoadsAndLandingsAskForTheBannerInterstitialsAndMessageAdvertisementsOfTheirKind) {
    // A seed whose tutorial fight keeps the idle user on the arena through the sixteen seconds below.
    engine::Random::InitState(2);
    sdk.interAnswer = {"OnAdClose"};
    Main* main = Boot(true);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(Count("ShowBanner banner"), 1) << "every completed load shows the banner";
    ASSERT_GE(FramesUntil(SelfLanded), 0) << "the user's character never landed";
    Frames(1);
    EXPECT_EQ(Count("ShowMessageAdButton msg_an"), 1);
    Frames(60 * 16);
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 0) << "not in the tutorial's first battle";
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0) << "not in the guide's first battle, nor due at match 1";
    EXPECT_EQ(Count("ShowMessageAdOnBottom msg_tm"), 0) << "due at match 2 only";

    EndAndStart(GameType::Home);
    EXPECT_EQ(Count("ShowBanner banner"), 2);
    EXPECT_EQ(Count("HideMessageAd"), 1) << "a home load hides the message advertisements";
    const long buttonShowings = Count("ShowMessageAdButton msg_an");
    Frames(60 * 2);
    EXPECT_EQ(Count("ShowInterstitial game_yxz"), 1) << "a home load asks for the interstitial";
    Frames(60 * 40);
    EXPECT_EQ(Count("ShowMessageAdButton msg_an"), buttonShowings)
        << "no longer re-shown after the home load";

    EndAndStart(GameType::NormalFight);
    ASSERT_EQ(main->CurGameCount, 2);
    ASSERT_GE(FramesUntil(SelfLanded), 0);
    Frames(60 * 11);
    EXPECT_EQ(Count("ShowMessageAdOnBottom msg_tm"), 1) << "the second match's landing, 10 s on";
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 1) << "past the guide's first battle, past the gap";
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0);
    Frames(60 * 5);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 1) << "due at match 2, 15 s after the landing";
}

// The desktop stand-in with its on-screen advertisements, as a person at the window sees them.
class StandInRoadTest : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        DesktopPublisherSdk::Install(std::make_shared<DesktopScreenAdPresenter>());
    }
    void TearDown() override {
        RoadFixture::TearDown();
        DesktopPublisherSdk::Uninstall();
    }
    static engine::GameObject* Close() { return engine::GameObject::Find("DesktopAdPanel/Panel/Close"); }
    static void Click(engine::GameObject* button) {
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(2);
    }
};

// A full-screen advertisement takes the screen from the game as on a phone: the fight is held while
// the stand-in's panel is up and goes on when it closes, with no splash after it.
class StandInPauseTest : public StandInRoadTest {
protected:
    // Where each fighter of the round stands.
    static std::vector<glm::vec3> FighterPlaces() {
        std::vector<glm::vec3> places;
        for (const auto& [index, player] : Main::Instance->playersDic) {
            if (const Role* role = player ? player->curRole.get() : nullptr) {
                places.push_back(role->headUIPos());
            }
        }
        return places;
    }
    LogCapture log;
};

TEST_F(StandInPauseTest, TheFightStandsStillWhileTheInterstitialIsUpAndGoesOnWhenItCloses) {
    Boot(true);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    Frames(90);
    ASSERT_NE(Close(), nullptr) << "the home load's interstitial";
    Click(Close());
    // Past the gap an interstitial with a time limit keeps after the last one's end.
    Frames(60 * 31);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_GE(FramesUntil([] { return Close() != nullptr; }), 0) << "no interstitial at the landing";
    Frames(2);
    log.lines.clear();

    const double clock = engine::Time::time();
    const int64_t steps = engine::Time::fixedStepCount();
    const std::vector<glm::vec3> places = FighterPlaces();
    ASSERT_GE(places.size(), 2u);
    Frames(60 * 3);
    EXPECT_EQ(engine::Time::time(), clock) << "the fight's clock stands still";
    EXPECT_EQ(engine::Time::fixedStepCount(), steps) << "no physics step";
    EXPECT_EQ(FighterPlaces(), places) << "the fighters stand still";
    EXPECT_FALSE(log.Contains("[ads] splash video:")) << "no resume while the panel is up";

    Click(Close());
    EXPECT_TRUE(log.Contains("[ads] splash video:False-True"))
        << "the resume comes while the interstitial is still in progress";
    EXPECT_FALSE(SDKMgr::instance->dorvikMgr->IsShowingSplash) << "no splash after an advertisement";
    Frames(60);
    EXPECT_GT(engine::Time::time(), clock + 0.9);
    EXPECT_NE(FighterPlaces(), places) << "the fight goes on";
}

// The desktop stand-in's rewarded video, asked for by a screen's reward button: the basketball
// dialog's, which gives 40 balls for a watched video.
class StandInRewardTest : public StandInRoadTest {
protected:
    // Opens the dialog and closes the interstitial it may ask for.
    static void OpenTheDialog() {
        MainScreens::Open(Framework::BasketBallUI);
        // The interstitial it asks for shows a little later.
        Frames(60);
        while (Close()) {
            Click(Close());
            Frames(10);
        }
    }
    static engine::GameObject* RewardButton() {
        const Framework::UIController* screen = Main::Instance->uiMgr->Find(Framework::BasketBallUI);
        engine::Transform* ads = screen && screen->view() ? screen->view()->transform()->Find("Bottom/Finish/Ads")
                                                          : nullptr;
        return ads ? ads->gameObject() : nullptr;
    }
};

TEST_F(StandInRewardTest, ARewardButtonPlaysTheStandInVideoAndPaysOnlyWhenItWasWatchedToTheEnd) {
    Boot(true);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    const int balls = PlayerArchive::ballCnt();

    OpenTheDialog();
    Click(RewardButton());
    ASSERT_NE(Close(), nullptr) << "the stand-in advertisement is on screen";
    Frames(60 * 2);
    Click(Close());
    EXPECT_EQ(Close(), nullptr);
    EXPECT_EQ(PlayerArchive::ballCnt(), balls) << "skipped: no reward";

    ASSERT_NE(RewardButton(), nullptr) << "a skipped video keeps the dialog open";
    Click(RewardButton());
    ASSERT_NE(Close(), nullptr);
    Frames(static_cast<int>(60 * (DesktopAdPanel::kRewardedSeconds + 0.5f)));
    EXPECT_EQ(PlayerArchive::ballCnt(), balls) << "paid at the close, not before";
    Click(Close());
    EXPECT_EQ(PlayerArchive::ballCnt(), balls + 40);
}

} // namespace
} // namespace Zor
