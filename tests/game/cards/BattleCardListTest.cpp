/*
 * Plays the cup track as a user would: cups are set, the list is opened, cells are tapped, and the
 * results are read from the archives, the row's widgets and the award popup. A card has a free
 * cell and, on some cards, an extra one that costs a rewarded video; the two are claimed apart
 * under the same card id. Rows reflect the archives as of the moment the list is built, so tests
 * that change cups or claims directly open the list afterwards. Some tests close the list and go
 * on into the next round or to the home islands, where the award takes effect.
 */
#include "BattleCardFixture.h"

#include "data/archives/DressArchive.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/Weapon.h"
#include "game/home/ClosetIsland.h"
#include "game/home/CupIsland.h"
#include "game/config/GameConfigDatabase.h"
#include "game/rules/GameRuleMng.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"

#include <functional>
#include <vector>

namespace Zor {
namespace {

class BattleCardList : public BattleCardFixture {};

TEST_F(BattleCardList, BuildsOneRowPerCardFromTemplatesThatHaveEveryChild) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    // Cleared after reaching home, so that the search for errors below covers just the building of
    // the list and the popup.
    log.lines.clear();
    OpenList();
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(List()->items().size(), StaticData::SDBattleCard::dataList.size());
    // The row template inside the content has to stay hidden, or it would show as an extra row
    // beside the real ones.
    EXPECT_FALSE(Shown(Child(kList, "Content/ScrollView/Viewport/Content/Item")));
    MainObject()->uiMgr->OpenUISync(kPopup, {&Card(1), true});
    Frames(2);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("error"), std::string::npos) << line;
    }
    // The last card has no extra award: no extra cell, so no info button either.
    EXPECT_FALSE(Shown(CellChild(6, false, "")));
    EXPECT_TRUE(Shown(CellChild(6, true, "")));
}

TEST_F(BattleCardList, TheTrackFillsAndUnlocksWithTheCups) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    struct Case {
        int cups;
        // Fill of the first three cards (20, 50 and 90 cups).
        std::vector<float> fill;
    };
    // A row fills from the previous card's cups to its own. 10 cups are half of the first card's
    // 20; 60 cups are 10 of the 40 between 50 and 90, so the third card stands at 0.25. Beyond its
    // own cups a row stays at 1, as with 400.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{10, {0.5f, 0, 0}}, Case{20, {1, 0, 0}},
                          Case{60, {1, 1, 0.25f}}, Case{400, {1, 1, 1}}}) {
        SetCups(c.cups);
        OpenList();
        for (size_t row = 0; row < c.fill.size(); ++row) {
            // Reaching the exact count is enough: 20 cups unlock the card of 20.
            const bool reached = c.cups >= Card(row).cups;
            EXPECT_FLOAT_EQ(FillOf(row), c.fill[row]) << c.cups << " cups, card " << row;
            EXPECT_EQ(Shown(RowChild(row, "Cup/CupUnlock")), !reached) << c.cups << " cups, card " << row;
            // A card within reach calls for its claim: the outline and its text, the count hidden.
            EXPECT_EQ(Shown(CellChild(row, true, "Btn/Outline")), reached) << c.cups << " cups, card " << row;
            EXPECT_EQ(Shown(CellChild(row, true, "OutlineText")), reached) << c.cups << " cups, card " << row;
            EXPECT_EQ(Shown(CellChild(row, true, "Cnt")), !reached) << c.cups << " cups, card " << row;
        }
    }
}

TEST_F(BattleCardList, ACardBelowItsCupsOnlyToasts) {
    // One cup short of the first card's 20, the nearest miss there is.
    ASSERT_NE(AtHomeWithCups(19), nullptr);
    const int diamonds = PlayerArchive::diamond();
    OpenList();
    TapCell(0, true);
    EXPECT_TRUE(ToastComes(LanguageHelper::GetText("moreCupUnlock")));
    EXPECT_EQ(PlayerArchive::diamond(), diamonds);
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired(Card(0).id, true));
    // The extra cell is held back by the same cup limit, and that check has to come before a video
    // is offered.
    TapCell(0, false);
    EXPECT_EQ(engine::GameObject::Find("DesktopAdPanel/Panel/Close"), nullptr) << "no video for a locked card";
}

TEST_F(BattleCardList, ACurrencyAwardIsCreditedAtOnceAndOpensNoPopup) {
    ASSERT_NE(AtHomeWithCups(20), nullptr);
    const int diamonds = PlayerArchive::diamond();
    OpenList();
    TapCell(0, true);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + Card(0).awardCnt);
    // The balance is read back from disk as well, so an award that lived in memory alone would
    // fail here.
    EXPECT_EQ(DiamondsOnDisk(), diamonds + Card(0).awardCnt);
    EXPECT_TRUE(BattleCardArchive::CheckAwardAccquired(Card(0).id, true));
    EXPECT_TRUE(Shown(CellChild(0, true, "Select")));
    EXPECT_FALSE(Shown(CellChild(0, true, "Btn/Outline")));
    EXPECT_FALSE(PopupOpen());
    // A claimed award is claimed for good.
    Frames(120);
    // The cell can still be tapped after its claim, but the balance must not rise a second time.
    TapCell(0, true);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + Card(0).awardCnt);
}

TEST_F(BattleCardList, TheTopBarStaysUpUntilTheLastCurrencyAwardHasShownForItsTime) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    OpenList();
    const auto barUp = [] { return Active(Framework::TopUI, "Container"); };
    EXPECT_FALSE(barUp()) << "the list folds the top bar away";
    const int diamonds = PlayerArchive::diamond();
    const int gold = PlayerArchive::gold();
    // Two thirds of the bar's time in frames at 60 per second, not one second: a time of 3 would
    // give 120. Two such waits outlast the first award's time, yet leave the second award a third
    // of its own.
    const int second = static_cast<int>(60 * UIBattleCardHandler::kTopBarTime * 2 / 3);
    List()->AddDiamond(3);
    Frames(second);
    List()->AddGold(4);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 3);
    EXPECT_EQ(PlayerArchive::gold(), gold + 4);
    // Past the first award's time: the second one keeps the bar up.
    Frames(second);
    EXPECT_TRUE(barUp());
    // The rest of the second award's time plus 40 frames for the bar to fold away. With a time of
    // 3 that is 180 - 120 + 40 = 100 frames.
    Frames(static_cast<int>(60 * UIBattleCardHandler::kTopBarTime) - second + 40);
    EXPECT_FALSE(barUp());
}

TEST_F(BattleCardList, AnArenaAwardIsTheArenaOfTheNextFight) {
    // Exactly the cups of the third card, so its free award can be claimed.
    Main* main = AtHomeWithCups(90);
    ASSERT_NE(main, nullptr);
    OpenList();
    TapCell(2, true);
    EXPECT_TRUE(BattleCardArchive::CheckAwardAccquired(Card(2).id, true));
    ASSERT_TRUE(PopupOpen());
    EXPECT_TRUE(Shown(Child(kPopup, "IconContainer/BgBlue")));
    EXPECT_FALSE(Shown(Child(kPopup, "IconContainer/BgGold")));
    EXPECT_EQ(TextOf(kPopup, "Name"), LanguageHelper::GetText(Card(2).awardName));
    EXPECT_EQ(TextOf(kPopup, "IconContainer/Info/Text"), LanguageHelper::GetText("NewScene"));
    ClosePopup();
    EXPECT_FALSE(PopupOpen());

    // The list takes kCloseTime to close; the five extra frames keep rounding from deciding the
    // result.
    Tap(Child(kList, "Bottom/Button"));
    Frames(static_cast<int>(60 * UIBattleCardHandler::kCloseTime) + 5);
    EXPECT_FALSE(Shown(View(kList)));
    // The claimed arena is noted as the scene that the next fight has to load, before any fight is
    // asked for.
    EXPECT_EQ(main->gameCfgDB->mustLoadScene(), "02 - Worlds 2");

    // The user's death ends the present round and leads to the next one, where the noted scene has
    // to turn up both in the config and as the scene really loaded.
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(main->curGameConfig->targetSceneName, "02 - Worlds 2");
    EXPECT_EQ(engine::Runtime::Get().activeScene().name(), "02 - Worlds 2");
}

TEST_F(BattleCardList, TheBigPusherIsTheUsersWeaponInTheNextCoinRound) {
    Main* main = AtHomeWithCups(200);
    ASSERT_NE(main, nullptr);
    OpenList();
    TapCell(4, true);
    // The archive keeps the weapon's id, which is compared below with the item held in the round.
    EXPECT_EQ(PlayerArchive::bigTuiTui(), Card(4).awardList);
    ClosePopup();
    Tap(Child(kList, "Bottom/Button"));
    Frames(static_cast<int>(60 * UIBattleCardHandler::kCloseTime) + 5);

    // The type is set before the death, since the round that follows is chosen from it.
    main->curGameConfig->nextType = GameType::BonusCoin;
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::BonusCoin), 0);
    // Gives an empty string while the user has no fighter or the fighter has no weapon, so it can
    // be polled from the start of the round.
    const auto held = [] {
        const Weapon* weapon = Self() ? Self()->gameObject()->GetComponentInChildren<Weapon>() : nullptr;
        return weapon ? weapon->itemID : std::string();
    };
    // A started round does not yet mean an armed fighter. If the wait runs out, the empty string
    // fails the comparison that follows.
    FramesUntil([&] { return !held().empty(); }, kRoundFrames);
    EXPECT_EQ(held(), Card(4).awardList);
}

TEST_F(BattleCardList, AnExtraAwardNeedsTheWholeVideoAndShowsOnGold) {
    ASSERT_NE(AtHomeWithCups(50), nullptr);
    OpenList();
    ASSERT_TRUE(Shown(CellChild(1, false, "Ads")));
    ASSERT_TRUE(Shown(CellChild(1, false, "Info")));

    // The video broken off comes first: it must leave the claim, the buff and the marker
    // untouched, so that the same cell can be tried again.
    TapCell(1, false);
    AnswerRewardedVideo(false);
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired(Card(1).id, false));
    EXPECT_FALSE(BattleCardArchive::HasBuff(Card(1).extraAwardList));
    EXPECT_TRUE(Shown(CellChild(1, false, "Ads")));
    EXPECT_FALSE(PopupOpen());

    TapCell(1, false);
    // Only the answer differs from the first try, so the claim, the buff and the popup all hang on
    // the video being watched to its end.
    AnswerRewardedVideo(true);
    EXPECT_TRUE(BattleCardArchive::CheckAwardAccquired(Card(1).id, false));
    EXPECT_TRUE(BattleCardArchive::HasBuff(Card(1).extraAwardList));
    EXPECT_FALSE(Shown(CellChild(1, false, "Ads")));
    EXPECT_TRUE(Shown(CellChild(1, false, "Select")));
    ASSERT_TRUE(PopupOpen());
    EXPECT_TRUE(Shown(Child(kPopup, "IconContainer/BgGold")));
    EXPECT_FALSE(Shown(Child(kPopup, "IconContainer/BgBlue")));
    EXPECT_EQ(TextOf(kPopup, "IconContainer/Info/Text"), LanguageHelper::GetText("NewBuff"));
    // The free award of the same card is claimed apart.
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired(Card(1).id, true));
}

TEST_F(BattleCardList, TheInfoButtonShowsTheDescriptionAndATapHidesIt) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    OpenList();
    // Tap does not scroll by itself, unlike TapCell, so the row is brought into view first. With 0
    // cups the card is locked, yet its description can be read.
    ScrollTo(1);
    Tap(CellChild(1, false, "Info"));
    ASSERT_TRUE(Shown(CellChild(1, false, "Desc")));
    EXPECT_EQ(TextIn(CellChild(1, false, "Desc/Text")), LanguageHelper::GetText(Card(1).buffName));
    Tap(CellChild(1, false, "Desc/Button"));
    EXPECT_FALSE(Shown(CellChild(1, false, "Desc")));
    // Cards of a plain award show no info button.
    EXPECT_FALSE(Shown(CellChild(0, false, "Info")));
    // The fourth card does have an extra award, but one without a buff to describe.
    EXPECT_FALSE(Shown(CellChild(3, false, "Info")));
}

TEST_F(BattleCardList, TheDefencePopupTellsOfTheShieldInsteadOfASlogan) {
    Main* main = AtHomeWithCups(280);
    ASSERT_NE(main, nullptr);
    OpenList();
    TapCell(5, true);
    EXPECT_TRUE(PlayerArchive::defense());
    // The claim sets the flag on the running game as well as the archive's.
    EXPECT_TRUE(main->showDefense);
    ASSERT_TRUE(PopupOpen());
    // The slogan's text is emptied and its box hidden; the shield is told of in the popup's
    // description instead.
    EXPECT_EQ(TextOf(kPopup, "IconContainer/Info/Text"), "");
    EXPECT_FALSE(Shown(Child(kPopup, "IconContainer/Info")));
    EXPECT_EQ(TextOf(kPopup, "Desc"), LanguageHelper::GetText("DefenseDesc"));
}

TEST_F(BattleCardList, ClaimedAwardsTheProgressLostAreGrantedAgainWhenTheListIsBuilt) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    const std::string skin = Card(1).awardList;
    // These awards have to be missing beforehand, or finding them later would not show that
    // building the list granted them.
    ASSERT_FALSE(DressArchive::HasDress(skin));
    ASSERT_TRUE(PlayerArchive::bigTuiTui().empty());
    ASSERT_FALSE(BattleCardArchive::magnet());
    // Claims stored without their grants, as a save cut short between the two would leave them.
    for (auto [row, isNormal] : {std::pair{1, true}, std::pair{1, false}, std::pair{2, true},
                                 std::pair{4, true}, std::pair{5, false}, std::pair{0, true}}) {
        // Rows and cells stand for different kinds of award: a skin, a buff, an arena, the pusher,
        // the magnet and, from row 0, currency.
        BattleCardArchive::AccquireAward(Card(static_cast<size_t>(row)).id, isNormal);
    }
    // Read after the claims and before the list is built, so a repeated grant of row 0's diamonds
    // would show as a difference.
    const int diamonds = PlayerArchive::diamond();
    OpenList();
    EXPECT_TRUE(DressArchive::HasDress(skin));
    EXPECT_TRUE(BattleCardArchive::HasBuff(Card(1).extraAwardList));
    const std::vector<std::string>& scenes = BattleCardArchive::sceneList();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), Card(2).awardList), scenes.end());
    EXPECT_EQ(PlayerArchive::bigTuiTui(), Card(4).awardList);
    EXPECT_TRUE(BattleCardArchive::magnet());
    // Currency is never granted twice.
    EXPECT_EQ(PlayerArchive::diamond(), diamonds);
    // A claimed extra award shows its tick and no video marker, also on a later visit's list.
    OpenList();
    EXPECT_TRUE(Shown(CellChild(5, false, "Select")));
    EXPECT_FALSE(Shown(CellChild(5, false, "Ads")));
}

TEST_F(BattleCardList, TheListScrollsToTheFirstFreeAwardNotClaimed) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    // The widget's position runs against ScrollRatio: 1 is the top of the list and 0 its end,
    // while the ratio is 0 at the first card and 1 once every free award is claimed.
    const auto scroll = [] {
        engine::GameObject* view = Child(kList, "Content/ScrollView");
        return view->GetComponent<engine::ScrollRect>()->verticalNormalizedPosition();
    };
    OpenList();
    EXPECT_FLOAT_EQ(UIBattleCardHandler::ScrollRatio(), 0);
    EXPECT_NEAR(scroll(), 1, 1e-3);
    for (const StaticData::SDBattleCard& card : StaticData::SDBattleCard::dataList) {
        // Only the free awards are claimed. The extra ones stay open, and the list must not stop
        // at them.
        BattleCardArchive::AccquireAward(card.id, true);
    }
    OpenList();
    EXPECT_FLOAT_EQ(UIBattleCardHandler::ScrollRatio(), 1);
    EXPECT_NEAR(scroll(), 0, 1e-3);
}

// A finger pushing the list up, or the mouse wheel turned toward the player over it, shows the cards
// below, wherever on the list it is done.
TEST_F(BattleCardList, AFingerOrTheWheelOverTheListShowsTheCardsBelow) {
    ASSERT_NE(AtHomeWithCups(0), nullptr);
    // Injected touches and wheel turns reach the UI only through the input system, which has to
    // run as part of the frames.
    engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
    // The finger goes down for a frame before it moves, then rises 20 pixels a frame for 20
    // frames, 400 in all. Spreading the way over frames makes it a drag rather than one jump.
    const auto drag = [](glm::vec2 finger) {
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, finger);
        Frames(1);
        for (int step = 0; step < 20; ++step) {
            finger.y += 20;
            engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, finger);
            Frames(1);
        }
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, finger);
    };
    // The mouse is placed first, because the wheel acts on whatever lies under the pointer.
    const auto wheel = [](glm::vec2 mouse) {
        engine::Input::InjectMousePosition(mouse);
        engine::Input::InjectMouseScroll({0, -4});
        Frames(1);
    };
    struct Case {
        const char* what;
        std::function<void(glm::vec2)> scroll;
    };
    for (const Case& c : {Case{"a finger", drag}, Case{"the wheel", wheel}}) {
        SCOPED_TRACE(c.what);
        // Opening the list again brings it back to the top, so the second case does not start
        // where the first one scrolled to.
        OpenList();
        engine::GameObject* view = Child(kList, "Content/ScrollView");
        ASSERT_NE(view, nullptr);
        const engine::ScrollRect* list = view->GetComponent<engine::ScrollRect>();
        const float before = list->verticalNormalizedPosition();
        // Between the rows' cells, where no button lies.
        const auto corners = view->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the view.
        glm::vec3 between = (corners[0] + corners[2]) * 0.5f;
        // A canvas drawn by a camera has its corners in world units, which must be turned into
        // pixels for the injected input. Without a camera they are screen positions already.
        if (const engine::Camera* camera = view->GetComponentInParent<engine::Canvas>()->worldCamera.get()) {
            between = camera->WorldToScreenPoint(between);
        }
        c.scroll(glm::vec2(between));
        // Leaves a second for the scrolling to settle. The position falls as the list moves down,
        // and the margin of 0.05 rules out mere jitter.
        Frames(60);
        EXPECT_LT(list->verticalNormalizedPosition(), before - 0.05f) << "the list stayed";
    }
}

TEST_F(BattleCardList, TheClosetAndACupStatueShowTheirIslandsOnceTheListCloses) {
    ASSERT_NE(AtHomeWithCups(140), nullptr);
    OpenList();
    TapCell(3, true);
    EXPECT_TRUE(BattleCardArchive::closet());
    // The popup lies over the list, so it is closed before the next cell is tapped.
    ClosePopup();
    TapCell(3, false);
    AnswerRewardedVideo(true);
    EXPECT_EQ(BattleCardArchive::cup(), EAwardType::StoneCup);
    ClosePopup();
    // Both flags tell of awards won in the present showing of the list. They are read before it
    // closes, and the islands are expected once it has.
    ASSERT_TRUE(List()->getCloset() && List()->getCup());
    Tap(Child(kList, "Bottom/Button"));
    Frames(static_cast<int>(60 * UIBattleCardHandler::kCloseTime) + 5);
    EXPECT_FALSE(Shown(View(kList)));
    ASSERT_TRUE(ClosetIsland::instance && CupIsland::instance);
    EXPECT_TRUE(ClosetIsland::instance->gameObject()->activeInHierarchy());
    EXPECT_TRUE(CupIsland::instance->gameObject()->activeInHierarchy());
    // The statue may take a while to change, so up to five seconds of frames are allowed; the
    // check after it fails if the time ran out.
    FramesUntil([] { return CupIsland::instance->cup == EAwardType::StoneCup; }, 60 * 5);
    EXPECT_EQ(CupIsland::instance->cup, EAwardType::StoneCup) << "the statue island shows the stone cup";
    // Reopened, the list starts a new showing: nothing won yet.
    MainObject()->uiMgr->OpenUISync(kList);
    EXPECT_FALSE(List()->getCloset() || List()->getCup());
}

} // namespace
} // namespace Zor
