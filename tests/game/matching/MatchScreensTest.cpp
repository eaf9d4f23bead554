/*
 * Drives the two screens that come before a fight through the game's own UI manager and event
 * manager, then reads their handlers' fields and the player's archives to judge the outcome. A
 * test starts at home with the random seed fixed, opens a screen synchronously, steps frames by
 * hand, and closes the screen before the next case of its loop. Archives, the static match table
 * and the current game config are shared state that carries over from case to case, so the order
 * of the cases matters.
 */
#include "../rounds/RoundFixture.h"

#include "screens/matching/MatchingMapConfig.h"
#include "screens/matching/UIMatchHandler.h"
#include "screens/matching/UIMatchSingle.h"
#include "screens/matching/UIMatchingHandler.h"
#include "screens/notices/UICommonAlertHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDMatch.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/scroll/ScrollViewCell.h"
#include "framework/screens/scroll/ScrollViewHelper.h"
#include "game/Const.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include "../../engine/core/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Zor {
namespace {

// The two screens before a fight, on a new player's run that has come home after the tutorial's
// fight.
class MatchScreensTest : public RoundFixture {
protected:
    void SetUp() override {
        RoundFixture::SetUp();
        // Seeded after the base set-up and before the way home, so the draws from here on do not
        // depend on how many the set-up made.
        engine::Random::InitState(7);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may take the
        // main object for granted.
        ASSERT_NE(ToHome(), nullptr);
    }
    static Framework::UIMgr& Screens() { return *MainObject()->uiMgr; }
    static UIMatchingHandler* Matching() { return Screens().GetUIHandler<UIMatchingHandler>(Framework::Matching); }
    static UIMatchHandler* Challenge() { return Screens().GetUIHandler<UIMatchHandler>(Framework::UIMatch); }
    // Rounds up to whole frames, so the time run is not shorter than asked: a span worth 2.5
    // frames runs 3.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
    // Null counts as not shown, and an active object under an inactive parent does too.
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::Ref<T>& widget) { return widget && Shown(widget->gameObject()); }
    // The assertion returns from this helper alone: after a hidden button the calling test goes on
    // without the tap.
    static void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(Shown(button));
        Tap(button->gameObject());
    }
    // Owns the weapon at the level without talent.
    static void Own(const std::string& id, int level) {
        WeaponArchives::UnlockWeapon(id);
        if (!WeaponArchives::HasWeapon(id)) {
            WeaponArchives::AddWeapon(id);
        }
        // The upgrade is a step, not a target: from level 1 to 6 the step is 5, at 6 already it is
        // 0, and from 6 down to 5 it is -1.
        WeaponArchives::UpgradeWeaponLvl(id, level - WeaponArchives::GetWeaponLvlWithoutTalent(id));
    }
    // Looks the handler up anew on each call, without a null check, so the screen must have been
    // opened before. A missing row makes at() throw.
    static UIMatchSingle& Row(size_t index) { return *Challenge()->_uiMatchSingle.at(index); }
};

struct Fighters {
    float time;
    int count;
};

// The climb is checked by its bounds, since its start and length may differ from run to run of the
// screen. Five fighters must start below 2, not fall at any sample, and stop at 4.
TEST_F(MatchScreensTest, TheFoundCountClimbsToOneBelowTheFightersWhileTheSecondsRunDown) {
    for (const Fighters c : {Fighters{1, 2}, Fighters{4, 5}, Fighters{2, 8}}) {
        SCOPED_TRACE(c.count);
        Screens().OpenUISync(Framework::Matching);
        UIMatchingHandler* screen = Matching();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(Shown(screen->matchingGo.get()));
        EXPECT_FALSE(screen->rollingMap) << "no roulette outside an arena fight";
        MainObject()->eventMgr->TriggerAction<float, int>(Const::matchingStart, c.time, c.count);
        EXPECT_TRUE(Shown(screen->matchingGo.get()));
        // The time asked for has a floor: the first case asks for 1 second and must still get at
        // least 2.
        EXPECT_GE(screen->totalMatchTime, 2.0f);
        EXPECT_GE(screen->resumeMatchTime, 2);
        // The halves are integer: 8 fighters start below 4, 5 below 2, and 2 below 1. The max
        // would keep the bound at 1 for a count under 2.
        EXPECT_LT(screen->curMatchCount, std::max(c.count / 2, 1));
        // The value lies from half the count up to, but not including, the count: for 8 fighters
        // from 4 to below 8.
        EXPECT_GE(screen->totalMatchCountUpdateTime, c.count / 2);
        EXPECT_LT(screen->totalMatchCountUpdateTime, c.count);
        const int startSeconds = screen->resumeMatchTime;
        int last = screen->curMatchCount;
        // Sampling after each second catches a count that drops or overshoots on the way, which a
        // single look at the end would miss.
        for (int second = 0; second < 15; ++second) {
            Seconds(1);
            EXPECT_GE(screen->curMatchCount, last);
            EXPECT_LT(screen->curMatchCount, c.count);
            last = screen->curMatchCount;
        }
        EXPECT_EQ(screen->curMatchCount, c.count - 1);
        EXPECT_LT(screen->resumeMatchTime, startSeconds);
        // The text is searched, not compared whole, as the count may stand among other words. Five
        // fighters must give "4/5".
        const std::string info = screen->matchInfo->text();
        EXPECT_NE(info.find(std::to_string(c.count - 1) + "/" + std::to_string(c.count)), std::string::npos) << info;

        MainObject()->eventMgr->TriggerAction<>(Const::matchEnterStart);
        EXPECT_TRUE(Shown(screen->matchEnterGo.get()));
        EXPECT_FALSE(Shown(screen->matchingGo.get()));
        // The next case expects matchingGo to be hidden straight after opening, so the screen is
        // closed and given a frame first.
        Screens().CloseUI(Framework::Matching);
        Frames(1);
    }
}

TEST_F(MatchScreensTest, TheRouletteStopsOnTheChosenArenaInTheLastTwoCycles) {
    // One name stands at both index 1 and index 3, so the result below is compared by scene name
    // and not by index.
    const std::vector<std::string> scenes{"01 - Worlds 1", "02 - Worlds 2", "01 - Worlds 1x", "02 - Worlds 2"};
    GameConfig* config = MainObject()->curGameConfig;
    ASSERT_NE(config, nullptr);
    // A copy, because the cases overwrite the live config in place; it is put back after the loop.
    const GameConfig home = *config;
    for (const std::string target : {"01 - Worlds 1", "02 - Worlds 2"}) {
        SCOPED_TRACE(target);
        *config = GameConfig(GameType::NormalFight);
        config->sceneNames = scenes;
        config->targetSceneName = target;
        Screens().OpenUISync(Framework::Matching);
        UIMatchingHandler* screen = Matching();
        ASSERT_TRUE(screen && screen->rollingMap);
        // Four scenes make one cycle. With 3 cycles the total is 12 and the strip holds 16 cells,
        // one cycle more than the total.
        const int cycles = screen->totalMapCellCount / 4;
        EXPECT_GE(cycles, 3);
        EXPECT_LT(cycles, 10);
        EXPECT_EQ(screen->mapScrollView->_cellRTList.size(), static_cast<size_t>(4 * cycles + 4));
        // The wait is capped at 1200 frames; a negative result means the roulette was still
        // turning by then.
        ASSERT_GE(FramesUntil([screen] { return !screen->rollingMap; }, 60 * 20), 0);
        Seconds(2);
        const Framework::ScrollViewCell* centred = screen->centerCell.get();
        ASSERT_NE(centred, nullptr);
        // The strip repeats the four scenes, so the remainder gives the scene: cell 13 shows scene
        // 1.
        EXPECT_EQ(scenes[static_cast<size_t>(centred->idx % 4)], target);
        // For a total of 12 the centred cell must be 8 or higher, which leaves the total's last
        // cycle and the extra one behind it.
        EXPECT_GE(centred->idx + 4, screen->totalMapCellCount);
        // At rest with the chosen cell in the middle of the strip.
        const glm::vec2 inView = centred->_rtTransform->anchoredPosition() +
                                 screen->mapScrollView->_contentRT->anchoredPosition();
        // The cell's position is relative to the content, which itself scrolls, so the sum of both
        // is compared with the centre.
        EXPECT_NEAR(inView.x, screen->mapScrollView->_centerPos.x, 2.0f);
        Screens().CloseUI(Framework::Matching);
        Frames(1);
    }
    *config = home;
}

// Both lists run parallel to the static match table: entry i belongs to row i.
struct Unlocking {
    const char* name;
    std::vector<EMatchState> stored;
    std::vector<EMatchState> shown;
};

TEST_F(MatchScreensTest, RowsShowTheirStoredStateUpToTheFirstUnwonAndAreLockedAfterIt) {
    using S = EMatchState;
    // The cases below list two states each, so a table of another length would leave rows without
    // an expectation.
    ASSERT_EQ(StaticData::SDMatch::dataList.size(), 2u);
    // In the first case both rows are stored as WaitFinish, yet the second shows NotReady because
    // the first is still unwon. Once the first is WaitAward or Done, the second shows what is
    // stored.
    const Unlocking cases[] = {
        {"never stored", {S::WaitFinish, S::WaitFinish}, {S::WaitFinish, S::NotReady}},
        {"first won", {S::WaitAward, S::WaitFinish}, {S::WaitAward, S::WaitFinish}},
        {"first claimed", {S::Done, S::WaitFinish}, {S::Done, S::WaitFinish}},
        {"both won", {S::Done, S::WaitAward}, {S::Done, S::WaitAward}},
    };
    for (const Unlocking& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.stored.size(); ++i) {
            Own(StaticData::SDMatch::dataList[i].id, 1);
            WeaponArchives::ChangeWeaponMatchState(StaticData::SDMatch::dataList[i].id, c.stored[i]);
        }
        Screens().OpenUISync(Framework::UIMatch);
        ASSERT_EQ(Challenge()->_uiMatchSingle.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            const UIMatchSingle& row = Row(i);
            EXPECT_EQ(row.matchState(), c.shown[i]) << i;
            // The four widgets stand for four different states, so these checks together also
            // prove that no second widget shows beside the right one.
            EXPECT_EQ(Shown(row._enter), c.shown[i] == S::WaitFinish) << i;
            EXPECT_EQ(Shown(row._getAward), c.shown[i] == S::WaitAward) << i;
            EXPECT_EQ(Shown(row._finishAward.get()), c.shown[i] == S::Done) << i;
            EXPECT_EQ(Shown(row._notReady.get()), c.shown[i] == S::NotReady) << i;
            EXPECT_EQ(row._goldCnt->text(), std::to_string(StaticData::SDMatch::dataList[i].cost));
            const std::string award = std::to_string(StaticData::SDMatch::dataList[i].award);
            EXPECT_EQ(row._awardCnt->text(), std::string("x").append(award));
        }
        Screens().CloseUI(Framework::UIMatch);
        Frames(1);
    }
}

struct Entering {
    const char* name;
    // How far the purse is below the price; 0 means exactly the price.
    int goldShort;
    bool owned;
    int level;
    // The alert asks first; its OK enters.
    bool confirms;
    bool enters;
};

TEST_F(MatchScreensTest, EnteringCostsTheGoldOnlyWithTheWeaponAtLevelSixAndEnoughGold) {
    const StaticData::SDMatch& spear = StaticData::SDMatch::dataList.front();
    // The case without the weapon stands first, because ownership given by Own stays in the
    // archive and nothing in the loop takes it back.
    const Entering cases[] = {
        {"weapon not owned", 0, false, 6, false, false},
        {"short of gold", 1, true, 6, false, false},
        {"level five asks first", 0, true, 5, true, true},
        {"level six enters", 0, true, 6, false, true},
    };
    for (const Entering& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owned) {
            Own(spear.id, c.level);
        }
        // AddGold takes a difference, so the present balance is subtracted. With a price of 100, a
        // shortage of 1 and 30 in the purse it adds 69, leaving 99.
        PlayerArchive::AddGold(spear.cost - c.goldShort - PlayerArchive::gold());
        Screens().OpenUISync(Framework::UIMatch);
        ASSERT_FALSE(Challenge()->_uiMatchSingle.empty());
        Click(Row(0)._enter);
        auto* alert = Screens().GetUIHandler<UICommonAlertHandler>(Framework::UICommonAlert);
        ASSERT_NE(alert, nullptr);
        if (c.confirms) {
            EXPECT_EQ(PlayerArchive::gold(), spear.cost) << "nothing is spent before the OK";
            alert->OnOkClick();
        }
        // The purse held exactly the price in the entering cases, so paying once leaves 0; a
        // refusal leaves the balance as it was set.
        EXPECT_EQ(PlayerArchive::gold(), c.enters ? 0 : spear.cost - c.goldShort);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(Row(0)._go), !c.enters) << "the screen stays open unless the match is entered";
        if (c.enters) {
            ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
            // Compared by address: the game must point at the table's own row, not at a copy of
            // it.
            EXPECT_EQ(MainObject()->sdMatch, &spear);
            return;
        }
        Screens().CloseUI(Framework::UIMatch);
        Frames(1);
    }
}

TEST_F(MatchScreensTest, AClaimedAwardIsSavedBeforeItsFlightSoAQuitKeepsIt) {
    const StaticData::SDMatch& spear = StaticData::SDMatch::dataList.front();
    Own(spear.id, 1);
    WeaponArchives::ChangeWeaponMatchState(spear.id, EMatchState::WaitAward);
    // Read before the click, so the checks measure the gain and do not depend on what the new
    // player starts with.
    const int diamonds = PlayerArchive::diamond();
    Screens().OpenUISync(Framework::UIMatch);
    Click(Row(0)._getAward);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + spear.award) << "credited once, the flight only shows it";
    EXPECT_EQ(Row(0).matchState(), EMatchState::Done);
    EXPECT_TRUE(Shown(Row(0)._finishAward.get()));

    // The quit: what the next launch reads from the data folder.
    engine::GameObject* object = engine::GameObject::Create("DiskDocs");
    // A second document manager loads the files by itself, so the checks below see what was
    // written to disk and not the live documents in memory.
    DocMgr* docs = object->AddComponent<DocMgr>();
    ASSERT_TRUE(docs->LoadAllDocument(""));
    const auto& counters = docs->commonItemDoc()->itemdic();
    const auto diamond = counters.find("Diamond");
    ASSERT_NE(diamond, counters.end());
    EXPECT_EQ(diamond->second, diamonds + spear.award);
    const auto& weapons = docs->weaponDoc()->weaponinfodic();
    const auto info = weapons.find(spear.id);
    ASSERT_NE(info, weapons.end());
    // The document keeps the state as a plain integer, hence the cast.
    EXPECT_EQ(info->second.matchstate(), static_cast<int>(EMatchState::Done));
    engine::Runtime::Get().DestroyNow(object);
}

TEST_F(MatchScreensTest, EveryChildTheScreensAskForIsInTheirTemplates) {
    // Captures before either screen opens, so that complaints made while a template is being bound
    // are caught too.
    LogCapture log;
    // Gives the first row an award to claim, so the challenge screen is built with a won row in
    // it.
    WeaponArchives::ChangeWeaponMatchState(StaticData::SDMatch::dataList.front().id, EMatchState::WaitAward);
    Screens().OpenUISync(Framework::Matching);
    Screens().OpenUISync(Framework::UIMatch);
    ASSERT_NE(Matching(), nullptr);
    ASSERT_NE(Challenge(), nullptr);
    EXPECT_TRUE(Matching()->matchInfo && Matching()->_tips && Matching()->mapScrollView && Matching()->matchingMapCfg);
    for (const auto& row : Challenge()->_uiMatchSingle) {
        EXPECT_TRUE(row->_finishAward && row->_notReady && row->_awardCnt && row->_getAward && row->_enter &&
                    row->_goldCnt);
    }
    EXPECT_FALSE(log.Contains("UI template"));
}

} // namespace
} // namespace Zor
