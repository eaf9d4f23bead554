/*
 * Plays the win and game-over screens through their buttons, with the rewarded video watched or
 * skipped, and compares the player's counters, the saved documents and the calls the home island
 * receives. Both screens credit the single amount as they open, and a watched video adds the rest,
 * so the tests read the counters before opening and expect totals relative to that. WinScreenTest
 * hands a recording listener to IWinHome and withdraws it on the way down; GameOverScreenTest has
 * to register its screen with the running UI manager before opening it.
 */
#include "ResultScreenFixture.h"

#include "framework/screens/EUIType.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/results/IWinHome.h"
#include "screens/results/UIGameOverHandler.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/DorvikMessageAD.h"
#include "services/desktop/DesktopAdPanel.h"
#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

// What the home island hears from the win screen.
class RecordingHome : public IWinHome {
public:
    // The flag is dropped, so the tests see which call came and in what order, but not its
    // argument.
    void CheckDiamondAfterAds(bool) override { calls.push_back("single"); }
    void AddDoubleDiamond() override { calls.push_back("double"); }
    std::vector<std::string> calls;
};

class WinScreenTest : public ResultScreenFixture {
protected:
    void TearDown() override {
        // IWinHome is given the address of `home`, a member of this fixture, so it has to let go
        // before the fixture is destroyed. Tests that set no listener pass through here too.
        IWinHome::Set(nullptr, nullptr);
        ResultScreenFixture::TearDown();
    }
    // Home, with a stand-in for the home scene's manager listening to the win screen.
    Main* AtHomeWithManager() {
        Main* main = AtHome();
        // The listener is registered together with a game object that stands for the manager's
        // presence; a test below destroys that object to play the island being gone.
        IWinHome::Set(engine::GameObject::Create("RecordingHome"), &home);
        return main;
    }
    static void OpenWin(int diamonds) {
        MainObject()->uiMgr->OpenUISync(Framework::UIWin, {diamonds});
        Frames(2);
        // AnswerRewardedVideo looks for the same Close button, so a panel left open here would be
        // taken for the rewarded video.
        DismissAds();
    }
    // Also false when there is no character or no input component, so a false result alone doesn't
    // show that a character is being held still.
    static bool SelfCanMove() { return Self() && Self()->rInput && Self()->rInput->canInput; }

    RecordingHome home;
};

// The cases run one after another in the same session, so each measures its credit from the count
// read at its start.
TEST_F(WinScreenTest, EveryWayOfTakingTheDiamondsCreditsItsTotalOnce) {
    enum class Take { Confirm, DoubleWatched, DoubleSkipped };
    struct Case {
        const char* name;
        int won;
        Take take;
        // The whole gain, including what was credited on opening: a watched double is 25 at once
        // and 25 more after the video, 50 in all.
        int credited;
        // Whether the first choice closes the screen; a skipped video leaves it up.
        bool closed;
        std::vector<std::string> homeCalls;
    };
    const Case cases[] = {
        {"confirm", 25, Take::Confirm, 25, true, {"single"}},
        {"nothing won", 0, Take::Confirm, 0, true, {"single"}},
        {"double watched", 25, Take::DoubleWatched, 50, true, {"double"}},
        {"double skipped", 25, Take::DoubleSkipped, 25, false, {}},
    };
    ASSERT_NE(AtHomeWithManager(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home.calls.clear();
        const int before = PlayerArchive::diamond();
        OpenWin(c.won);
        ASSERT_NE(View(Framework::UIWin), nullptr);
        EXPECT_EQ(TextOf(Framework::UIWin, "Text"), std::string("x").append(std::to_string(c.won)));
        EXPECT_FALSE(SelfCanMove()) << "the user's character stands while the screen is up";
        EXPECT_EQ(PlayerArchive::diamond(), before + c.won) << "credited as the screen shows it";

        if (c.take == Take::Confirm) {
            Tap(Child(Framework::UIWin, "Confirm"));
        } else {
            Tap(Child(Framework::UIWin, "Double"));
            AnswerRewardedVideo(c.take == Take::DoubleWatched);
        }
        Frames(2);
        EXPECT_EQ(View(Framework::UIWin) == nullptr, c.closed);
        EXPECT_EQ(home.calls, c.homeCalls);
        EXPECT_EQ(PlayerArchive::diamond(), before + c.credited);
        // The documents are loaded afresh for this, so a credit that was never saved would fail
        // here even though the check above passes.
        EXPECT_EQ(DiamondsOnDisk(), before + c.credited);
        // The single 25 was paid when the screen opened, so this Confirm only closes it and the
        // total stays at before + 25.
        if (!c.closed) {
            EXPECT_TRUE(log.Contains("play double diamond ads failed"));
            Tap(Child(Framework::UIWin, "Confirm"));
            Frames(2);
            EXPECT_EQ(View(Framework::UIWin), nullptr) << "Confirm still takes the single amount";
            EXPECT_EQ(PlayerArchive::diamond(), before + c.credited);
        }
        EXPECT_TRUE(SelfCanMove());
    }
}

// The stand-in's banner and message advertisements, all up at once as in the second match's landing,
// leave the screen's buttons to the player's finger.
TEST_F(WinScreenTest, TheStandInsStripsLeaveConfirmToTheFinger) {
    ASSERT_NE(AtHomeWithManager(), nullptr);
    AdsMgr& ads = *AdsMgr::Get();
    // All three strips are asked for before the screen opens. If one of them took the tap on
    // Confirm, the screen would stay up and no call would be recorded.
    ads.StartBannerAds(true, "banner");
    ads.PlayMessageADRight();
    SDKMgr::instance->dorvikMgr->messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
    OpenWin(25);
    Frames(30);
    Tap(Child(Framework::UIWin, "Confirm"));
    Frames(2);
    EXPECT_EQ(View(Framework::UIWin), nullptr) << "the tap on Confirm reached it";
    EXPECT_EQ(home.calls, std::vector<std::string>{"single"});
}

// The reward pop-up of a landing after a lost battle: its title is one that fits every rank, and it
// fits its box in either language.
TEST_F(WinScreenTest, TheRewardTitleAfterALossFitsItsBoxInBothLanguages) {
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language is set after the reinstall and before the run to the second fight, so each
        // pass goes from a fresh install to the reward in its own language.
        Reinstall(7);
        bootLanguage = static_cast<int>(language);
        ASSERT_NE(ToSecondFight(), nullptr);
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        // The user's fighter falls off first: the last of the fight.
        Rules()->OnSelfDead();
        ASSERT_GE(FramesUntil([] { return View(Framework::UIWin) != nullptr; }, kRoundFrames), 0)
            << "the landing after the loss shows no reward";
        // Confirms that the pop-up belongs to a loss, so the title is checked for a player who did
        // not come first.
        EXPECT_GT(MainObject()->selfLastRank, 1);
        const engine::Text* title = Child(Framework::UIWin, "Panel/Title")->GetComponent<engine::Text>();
        EXPECT_EQ(title->text(), LanguageHelper::GetText("UIWin_Title"));
        const engine::Rect box = title->rectTransform()->rect();
        // The preferred size is the room the whole text asks for, so a wording too long in one
        // language fails here.
        EXPECT_LE(title->preferredWidth(), box.width) << title->text();
        EXPECT_LE(title->preferredHeight(), box.height) << title->text();
    }
}

// While the screen is up the two counts differ on purpose: the archive already holds before + 25,
// while the top bar still shows the old number. The bar catches up when the screen closes.
TEST_F(WinScreenTest, TheTopBarCountsTheDiamondsOnlyOnceThePlayerTookThem) {
    struct Case {
        const char* name;
        bool useDouble;
        bool watch;
        int counted;
    };
    const Case cases[] = {
        {"confirm", false, false, 25},
        {"double watched", true, true, 50},
        {"double skipped, then confirm", true, false, 25},
    };
    ASSERT_NE(AtHomeWithManager(), nullptr);
    const auto topBar = [] { return TextOf(Framework::TopUI, "Container/Diamond/Text"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = PlayerArchive::diamond();
        // From the second case on, this also shows that the case before left the bar level with
        // the archive.
        ASSERT_EQ(topBar(), std::to_string(before));
        OpenWin(25);
        EXPECT_EQ(topBar(), std::to_string(before)) << "the offered diamonds are not the player's yet";
        if (c.useDouble) {
            Tap(Child(Framework::UIWin, "Double"));
            AnswerRewardedVideo(c.watch);
            ASSERT_EQ(View(Framework::UIWin) != nullptr, !c.watch);
            if (!c.watch) {
                EXPECT_EQ(topBar(), std::to_string(before)) << "not while the screen is still up";
            }
        }
        // A watched double has already closed the screen; the plain case and the skipped video
        // still need Confirm.
        if (View(Framework::UIWin)) {
            Tap(Child(Framework::UIWin, "Confirm"));
        }
        Frames(2);
        ASSERT_EQ(View(Framework::UIWin), nullptr);
        EXPECT_EQ(topBar(), std::to_string(before + c.counted)) << "taken, they are counted";
        EXPECT_EQ(PlayerArchive::diamond(), before + c.counted);
    }
}

// The second call comes while the first screen is still up. A gain of 30 rather than 60 shows that
// it pays nothing.
TEST_F(WinScreenTest, ShowingTheOpenScreenAgainPaysNothingMore) {
    ASSERT_NE(AtHome(), nullptr);
    const int before = PlayerArchive::diamond();
    OpenWin(30);
    OpenWin(30);
    EXPECT_EQ(PlayerArchive::diamond(), before + 30);
}

// No button is tapped before the restart, so the amount credited on opening is all that the saved
// documents can show.
TEST_F(WinScreenTest, AQuitWhileTheScreenIsOpenLosesNothing) {
    ASSERT_NE(AtHome(), nullptr);
    const int before = PlayerArchive::diamond();
    OpenWin(40);
    ASSERT_NE(View(Framework::UIWin), nullptr);
    Restart();
    EXPECT_EQ(DiamondsOnDisk(), before + 40);
}

TEST_F(WinScreenTest, WithoutAHomeIslandManagerTheButtonsStillCloseTheScreen) {
    ASSERT_NE(AtHomeWithManager(), nullptr);
    // Only the game object goes; `home` itself lives on, so a call that still got through would be
    // recorded and fail the last check.
    engine::Runtime::Get().DestroyNow(engine::GameObject::Find("RecordingHome"));
    OpenWin(5);
    Tap(Child(Framework::UIWin, "Confirm"));
    Frames(2);
    EXPECT_EQ(View(Framework::UIWin), nullptr);
    EXPECT_TRUE(home.calls.empty());
}

// The game-over screen is registered by whoever shows it; here under a spare id.
class GameOverScreenTest : public ResultScreenFixture {
protected:
    static constexpr int32_t kGameOver = 4100;

    // Needs a running main object, so it is called after AtHome. The manager takes ownership of
    // the handler, and both get the same id.
    static void Register() {
        MainObject()->uiMgr->RegisterUI(kGameOver, 110, 1, "Assets/ABData/Prefabs/UI/UIGameOver",
                                        std::make_unique<UIGameOverHandler>(kGameOver));
    }
};

// Opening pays 120 gold and 7 diamonds. A watched video brings the gain to 360 and 21; a skipped
// one leaves it as it was and the screen open, so Confirm closes it.
TEST_F(GameOverScreenTest, TripleForAWatchedVideoCreditsThreeTimesBothAmounts) {
    struct Case {
        const char* name;
        bool watch;
        int multiplier;
        bool closed;
    };
    const Case cases[] = {{"watched", true, 3, true}, {"skipped", false, 1, false}};
    ASSERT_NE(AtHome(), nullptr);
    Register();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gold = PlayerArchive::gold();
        const int diamonds = PlayerArchive::diamond();
        MainObject()->uiMgr->OpenUISync(kGameOver, {120, 7});
        Frames(2);
        EXPECT_EQ(TextOf(kGameOver, "Gold/Text"), "x120");
        EXPECT_EQ(TextOf(kGameOver, "Diamond/Text"), "x7");
        // Read from disk before any button is tapped, which shows that the single amounts are
        // saved on opening.
        EXPECT_EQ(GoldOnDisk(), gold + 120);
        EXPECT_EQ(DiamondsOnDisk(), diamonds + 7);
        Tap(Child(kGameOver, "Triple"));
        AnswerRewardedVideo(c.watch);
        EXPECT_EQ(View(kGameOver) == nullptr, c.closed);
        EXPECT_EQ(GoldOnDisk(), gold + 120 * c.multiplier);
        EXPECT_EQ(DiamondsOnDisk(), diamonds + 7 * c.multiplier);
        if (!c.closed) {
            Tap(Child(kGameOver, "Confirm"));
            EXPECT_EQ(View(kGameOver), nullptr);
        }
    }
}

TEST_F(GameOverScreenTest, EveryTemplateHasEveryChildItsScreenAsksFor) {
    ASSERT_NE(AtHome(), nullptr);
    Register();
    for (int32_t id : {int32_t{Framework::UIWin}, int32_t{Framework::Desc}, kGameOver}) {
        SCOPED_TRACE(id);
        // Opened with no arguments at all, since only the templates matter here and not the
        // amounts.
        MainObject()->uiMgr->OpenUISync(id, {});
        EXPECT_NE(View(id), nullptr);
    }
    // The check rests on the log collected over all three screens, and a failure prints every
    // captured line to help find the child concerned.
    EXPECT_FALSE(log.Contains("has no")) << testing::PrintToString(log.lines);
}

} // namespace
} // namespace Zor
