/*
 * Checks the task panel at home: the hint in its bubble, the guide marker turned on in the scene,
 * and how the panel follows the character, hides and refreshes. SetUp reaches home, finds or
 * builds the markers and keeps the panel's handler. A test then moves the saved progress (tutorial
 * step, rooms, weapons, diamonds, cups, coin meter) and calls Refresh or reopens the panel, which
 * draws the hint that fits. Bubble and ShownMarkers read the two results. Tutorial steps go
 * forward alone, so a test has to visit its states in the tutorial's order.
 */
#include "TopScreensFixture.h"
#include "tests/game/PortraitScreen.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDGuide.h"
#include "framework/util/Util.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "game/cameras/CameraMng.h"
#include "screens/LanguageHelper.h"
#include "screens/top/UITaskHandler.h"

#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/ui/core/RectTransform.h"

#include <glm/vec2.hpp>
#include <set>

namespace Zor {
namespace {

class TaskPanelTest : public TopScreensFixture {
protected:
    // A failed assertion here keeps the test body from running, so the tests use guide and task
    // without checking them again.
    void SetUp() override {
        TopScreensFixture::SetUp();
        ASSERT_NE(AtHome(), nullptr);
        guide = GuideMarkers();
        task = UITaskHandler::Get();
        ASSERT_NE(task, nullptr);
    }

    // The home scene's guide markers; made here, with one marker per name the panel may show, while
    // the scene has none.
    static engine::GameObject* GuideMarkers() {
        if (engine::GameObject* scene = engine::GameObject::Find(UITaskHandler::kGuideObject)) {
            return scene;
        }
        engine::GameObject* root = engine::GameObject::Create(UITaskHandler::kGuideObject);
        // Several guide rows may name the same marker, and the set makes it once. The battle
        // marker is put in by hand, so it exists whether or not a row names it.
        std::set<std::string> names{UITaskHandler::kBattleMarker};
        for (const auto& row : StaticData::SDGuide::dataList) {
            if (!row.guideGo.empty()) {
                names.insert(row.guideGo);
            }
        }
        for (const std::string& name : names) {
            // Markers start switched off, so one that is on later was turned on by the panel.
            engine::GameObject::Create(name, root->transform())->SetActive(false);
        }
        return root;
    }
    // The markers turned on now.
    std::vector<std::string> ShownMarkers() const {
        std::vector<std::string> shown;
        for (engine::Transform* marker : guide->transform()->children()) {
            if (marker->gameObject()->activeSelf()) {
                shown.push_back(marker->gameObject()->name);
            }
        }
        return shown;
    }
    // A marker that does not exist counts as not shown.
    bool MarkerShown(const std::string& name) const {
        engine::Transform* marker = guide->transform()->Find(name);
        return marker && marker->gameObject()->activeSelf();
    }
    static std::string Bubble() { return TextOf(Framework::TaskUI, "Bg/Text"); }
    // False both for a closed panel, which has no view, and for a hidden one, whose view is
    // switched off.
    static bool PanelShown() {
        engine::GameObject* view = View(Framework::TaskUI);
        return view && view->activeSelf();
    }

    // Finishes tutorial steps the way the player does until the tutorial is at step.
    static void StepTo(const std::string& step) {
        // The limit of 20 ends the loop when the step lies behind the current one or does not
        // exist. The assertion then reports it, but leaves just this helper, not the calling test.
        for (int i = 0; i < 20 && PlayerArchive::guideStep() != step; ++i) {
            PlayerArchive::FinishGuide("");
        }
        ASSERT_EQ(PlayerArchive::guideStep(), step);
    }
    // The archive takes changes and not totals, so the difference is added: going from 500 to 10
    // adds -490.
    static void SetDiamonds(int diamonds) { PlayerArchive::AddDiamonds(diamonds - PlayerArchive::diamond()); }
    static void SetCups(int cups) { PlayerArchive::AddCups(cups - PlayerArchive::cups()); }
    static void FillCoinMeter() { PlayerArchive::AddBonusCoinCups(1000); }
    static std::string GuideText(const std::string& step) {
        return LanguageHelper::GetText(StaticData::SDGuide::GetData(step)->desc);
    }

    engine::GameObject* guide = nullptr;
    UITaskHandler* task = nullptr;
};

// The player's way through the tutorial and past it, one state after another (each only moves
// forward: steps, rooms, weapons, cups and the coin meter are never taken back).
TEST_F(TaskPanelTest, EachStateShowsItsHintAndOnlyItsMarker) {
    enum class Setup { None, LivingRoom, Spear, CoinMeter };
    struct Case {
        const char* name;
        const char* step;
        Setup setup;
        int diamonds;
        int cups;
        bool panel;
        std::string text;
        std::vector<std::string> markers;
    };
    const std::string battle = LanguageHelper::GetText(UITaskHandler::kBattleHintKey);
    // The order carries state from case to case. The Spear added for the upgrade step is still
    // owned in the finished cases; without it, 500 diamonds would bring up the hint to buy a
    // weapon. The last two cases lie on either side of the limit, where 34 cups still show the
    // battle hint and 35 hide the panel.
    const Case cases[] = {
        {"a battle step",
         "thirdBattle",
         Setup::None,
         10,
         0,
         true,
         GuideText("thirdBattle"),
         {"Guide_Battle"}},
        {"nothing to collect yet", "collectDiamond", Setup::None, 10, 0, true, battle, {"Guide_Battle"}},
        {"too rich to only fight", "collectDiamond", Setup::None, 31, 0, true, GuideText("buyWeapon"),
         {"Guide_WeaponStation"}},
        {"a room to collect in", "collectDiamond", Setup::LivingRoom, 10, 0, true, GuideText("collectDiamond"),
         {"Guide_Furniture"}},
        {"buy a weapon", "buyWeapon", Setup::None, 10, 0, true, GuideText("buyWeapon"), {"Guide_WeaponStation"}},
        {"upgrade without a spear", "upgradeWeapon", Setup::None, 30, 0, true, battle, {"Guide_Battle"}},
        {"upgrade with the spear", "upgradeWeapon", Setup::Spear, 30, 0, true, GuideText("upgradeWeapon"),
         {"Guide_Upgrade"}},
        {"finished, 34 cups", "finish", Setup::None, 500, 34, true, battle, {"Guide_Battle"}},
        {"finished, 35 cups", "finish", Setup::None, 500, 35, false, battle, {}},
    };
    Reopen(Framework::TaskUI);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepTo(c.step);
        if (c.setup == Setup::LivingRoom) {
            HomeArchives::AddBuilding("LivingRoom");
        } else if (c.setup == Setup::Spear) {
            WeaponArchives::AddWeapon("Spear");
        }
        // Diamonds and cups are set after the steps and the setup, so the refresh sees exactly the
        // case's numbers whatever the way there changed.
        SetDiamonds(c.diamonds);
        SetCups(c.cups);
        task->Refresh();
        EXPECT_EQ(PanelShown(), c.panel);
        if (c.panel) {
            EXPECT_EQ(Bubble(), c.text);
        }
        // Compared for the hidden panel too, which must leave no marker on. As the whole list is
        // compared, a marker left over from the case before fails as well.
        EXPECT_EQ(ShownMarkers(), c.markers);
    }
}

// From the first landing on, every battle step's hint tells the way to a fight, as the hint past the
// tutorial does: off the island's edge, where the battle marker points.
TEST_F(TaskPanelTest, EveryBattleStepAtHomeSaysToJumpOffTheIslandAndShowsTheBattleMarker) {
    struct Language {
        ELanguageType type;
        const char* jump;
    };
    const Language languages[] = {{ELanguageType::Ch, "从岛边跳下去"},
                                  {ELanguageType::En, "Jump off the island"}};
    // The language is shared by the whole game, so the one in use is noted here and set again at
    // the end.
    const ELanguageType shipped = LanguageHelper::MainLanguage();
    Reopen(Framework::TaskUI);
    for (const char* step : {"secondBattle", "thirdBattle", "forthBattle"}) {
        StepTo(step);
        SetDiamonds(10);
        for (const Language& language : languages) {
            SCOPED_TRACE(std::string(step) + " " + language.jump);
            LanguageHelper::SetLaunguage(language.type);
            // A search from the end that may match just at position 0 tests how the text begins.
            // This makes sure the phrase is really the opening of the battle hint before the
            // steps' own hints are searched for it.
            ASSERT_EQ(LanguageHelper::GetText(UITaskHandler::kBattleHintKey).rfind(language.jump, 0), 0u);
            task->Refresh();
            EXPECT_NE(Bubble().find(language.jump), std::string::npos) << Bubble();
            EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_Battle"});
        }
    }
    LanguageHelper::SetLaunguage(shipped);
}

// The first landing after the tutorial's fight, as a new player makes it: the hint says to jump off
// the island and the battle marker's arrows lead to the edge. The arrows only show: turning them on
// leaves the game's random sequence, and with it the next fight, as it was.
TEST_F(TaskPanelTest, TheFirstLandingShowsTheWayToTheNextBattleWithoutTouchingTheGamesDraws) {
    // Nothing is set up or reopened here: a new player's arrival at home must bring up the panel,
    // the hint and the marker by itself.
    ASSERT_EQ(PlayerArchive::guideStep(), "secondBattle");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Bubble(), GuideText("secondBattle"));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{UITaskHandler::kBattleMarker});

    engine::GameObject* marker = guide->transform()->Find(UITaskHandler::kBattleMarker)->gameObject();
    // Both runs start with the marker off and the same seed. The marker is switched after seeding,
    // so a number drawn at that moment or in the 30 frames after it would shift the four read at
    // the end.
    const auto drawsAfterFrames = [marker](bool shown) {
        marker->SetActive(false);
        engine::Random::InitState(9);
        marker->SetActive(shown);
        Frames(30);
        std::vector<uint32_t> draws;
        for (int i = 0; i < 4; ++i) {
            draws.push_back(engine::Random::NextUInt());
        }
        return draws;
    };
    // The run with the marker off is the baseline. Draws the rest of the game makes in those
    // frames occur in both runs, so a difference comes from the arrows.
    const std::vector<uint32_t> hidden = drawsAfterFrames(false);
    EXPECT_EQ(drawsAfterFrames(true), hidden);
}

TEST_F(TaskPanelTest, ThirtyDiamondsWithoutTheSpearPointToBattleAndThirtyOneToTheWeapon) {
    StepTo("finish");
    // With no cups the finished tutorial still shows its panel, so the one thing that changes
    // between the two halves is the 30 or 31 diamonds.
    SetCups(0);
    Reopen(Framework::TaskUI);
    SetDiamonds(30);
    task->Refresh();
    EXPECT_EQ(Bubble(), LanguageHelper::GetText(UITaskHandler::kBattleHintKey));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_Battle"});
    SetDiamonds(31);
    task->Refresh();
    EXPECT_EQ(Bubble(), GuideText("buyWeapon"));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_WeaponStation"});
}

TEST_F(TaskPanelTest, AFullCoinMeterPointsToTheCoinRoundInsteadOfTheBattle) {
    StepTo("finish");
    // Owning the Spear rules out the hint to buy a weapon, and 10 cups stay below the 35 that hide
    // the panel, which leaves the battle hint for the full meter to replace.
    WeaponArchives::AddWeapon("Spear");
    SetCups(10);
    FillCoinMeter();
    Reopen(Framework::TaskUI);
    EXPECT_EQ(Bubble(), GuideText("pushCion"));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_CoinLift"});
}

TEST_F(TaskPanelTest, TheClosetHintHasPriorityUntilTheClosetCloses) {
    StepTo("buyWeapon");
    SetDiamonds(10);
    MainObject()->uiMgr->CloseUI(Framework::TaskUI);
    Frames(1);
    task->ShowClosetGuide();  // closed: only the wish is kept
    Reopen(Framework::TaskUI);
    EXPECT_EQ(Bubble(), GuideText("firstDress"));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_Closet"});
    task->Refresh();
    EXPECT_EQ(Bubble(), GuideText("firstDress")) << "a refresh keeps the closet hint";
    // Dropping the closet hint redraws at once: no Refresh is called before the ordinary hint for
    // the step is expected.
    task->HideClosetGuide();
    EXPECT_EQ(Bubble(), GuideText("buyWeapon"));
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"Guide_WeaponStation"});
}

TEST_F(TaskPanelTest, EachFinishedTaskRefreshesASecondAfterItsOwnCall) {
    StepTo("buyWeapon");
    SetDiamonds(10);
    Reopen(Framework::TaskUI);
    ASSERT_TRUE(MarkerShown("Guide_WeaponStation"));
    task->FinishTask();
    EXPECT_FALSE(MarkerShown("Guide_WeaponStation")) << "the marker goes at once";
    std::vector<int> refreshes;
    // The second call comes before frame 30, while the first is still waiting. Two refreshes near
    // frames 60 and 90 show that both calls keep their own second; one timer started again would
    // give a single refresh near 90.
    for (int frame = 1; frame <= 60 * 2; ++frame) {
        if (frame == 30) {
            task->FinishTask();
        }
        Frames(1);
        if (MarkerShown("Guide_WeaponStation")) {
            refreshes.push_back(frame);
            // Switched off by hand so that the next refresh can be seen. Left on, the marker would
            // be counted again in every following frame.
            guide->transform()->Find("Guide_WeaponStation")->gameObject()->SetActive(false);
        }
    }
    ASSERT_EQ(refreshes.size(), 2u);
    EXPECT_NEAR(refreshes[0], 60, 2);
    EXPECT_NEAR(refreshes[1], 90, 2);
}

TEST_F(TaskPanelTest, TheBubbleFollowsTheHeadAndStaysOnScreen) {
    ASSERT_NE(Self(), nullptr);
    PortraitScreen portrait;
    // The user's camera eases back behind the character after the landing's flights.
    Frames(120);
    Reopen(Framework::TaskUI);
    // The bubble's lower-left and upper-right corners must lie within the panel's, with half a
    // unit allowed for rounding.
    const auto inside = [] {
        const auto screen = View(Framework::TaskUI)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto bubble = Child(Framework::TaskUI, "Bg")->GetComponent<engine::RectTransform>()->GetWorldCorners();
        constexpr float kSlack = 0.5f;
        return bubble[0].x >= screen[0].x - kSlack && bubble[0].y >= screen[0].y - kSlack &&
               bubble[2].x <= screen[2].x + kSlack && bubble[2].y <= screen[2].y + kSlack;
    };
    EXPECT_TRUE(inside()) << "the hint beside the head is readable in a portrait window";
    // Where the bubble stands from the head, as the player sees the head through the user's camera.
    const auto fromHead = [] {
        // The head's position is taken into the panel's own units before it is subtracted. What
        // remains is the bubble's offset from the head, which stays the same however far the
        // character or the camera moves.
        const auto* area = View(Framework::TaskUI)->GetComponent<engine::RectTransform>();
        const glm::vec2 head = Framework::Util::WorldToUIPos(Self()->headUIPos(), CameraMng::SelfCamera(), area,
                                                             Framework::EffectCamera::CameraOrNull());
        return Child(Framework::TaskUI, "Bg")->GetComponent<engine::RectTransform>()->anchoredPosition() - head;
    };
    const glm::vec2 before = fromHead();
    const float startX = RootOf(*Self()).x;
    HoldKeys(-1, 0);
    Frames(40);
    HoldKeys(0, 0);
    Frames(2);
    // Without this check a character that never walked would keep the same offset, and the
    // comparison below would prove nothing.
    ASSERT_LT(RootOf(*Self()).x, startX - 1) << "the character walked left";
    const glm::vec2 after = fromHead();
    // Near the window's right edge the bubble slides a little to stay whole, so it keeps its place
    // beside the head within a few units of the 1080-wide screen.
    constexpr float kSlide = 30;
    EXPECT_NEAR(after.x, before.x, kSlide) << "the bubble goes along with the head";
    EXPECT_NEAR(after.y, before.y, kSlide);
    EXPECT_TRUE(inside());
}

TEST_F(TaskPanelTest, WithoutGuideMarkersOnlyTheBubbleShows) {
    StepTo("buyWeapon");
    SetDiamonds(10);
    // Turning off the parent takes the whole set of markers out of the scene, while the panel
    // still has to open with its text.
    guide->SetActive(false);
    Reopen(Framework::TaskUI);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Bubble(), GuideText("buyWeapon"));
    guide->SetActive(true);
    // Read after the parent is on again: the panel must not have switched a marker on in the
    // meantime, as it would now appear.
    EXPECT_TRUE(ShownMarkers().empty());
}

TEST_F(TaskPanelTest, HiddenPanelComesBackWithTheNextRefreshAndTheTemplateIsWhole) {
    Reopen(Framework::TaskUI);
    // The lines logged while the panel opened are searched for its name, since a child missing
    // from the template would be reported there.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("UITask"), std::string::npos) << line;
    }
    task->Hide();
    EXPECT_FALSE(PanelShown());
    task->Refresh();
    EXPECT_TRUE(PanelShown());
    MainObject()->uiMgr->CloseUI(Framework::TaskUI);
    Frames(2);
    task->Refresh();
    task->FinishTask();
    // FinishTask refreshes after about 60 frames, so 70 let that delayed refresh pass too. Unlike
    // the hidden panel above, a closed one must not come back through either call.
    Frames(70);
    EXPECT_EQ(View(Framework::TaskUI), nullptr) << "a closed panel stays closed";
}

} // namespace
} // namespace Zor
