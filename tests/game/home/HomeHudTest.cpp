/*
 * Drives the home screen at home and checks what it shows and stores when the player's records
 * change. A test usually edits the gold, cups, furniture or weapon records, calls Reopen so that
 * the screen's creation reads them again, then looks at widgets by path or taps them. Where Reopen
 * is left out between a change and a check, the open screen itself has to pick the change up.
 * Furniture spots and the podium feed the buy pop-up and the gift marker through the screen's
 * handler. The records carry on from step to step within a test, so the order of the steps
 * matters.
 */
#include "HomeHudFixture.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/BattleCardArchive.h"
#include "data/archives/EAwardType.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDDress.h"
#include "data/static/SDHome.h"
#include "game/Const.h"
#include "screens/LanguageHelper.h"

#include "fighters/role/Role.h"

#include <cmath>
#include <vector>

namespace Zor {
namespace {

class HomeHudTest : public HomeHudFixture {};

// The gold balance set to exactly this amount.
void SetGold(int gold) {
    // Spends the difference, which may be negative: from 500 to 120 it costs 380, from 100 to 120
    // it costs -20, and that raises the balance.
    PlayerArchive::CostGold(PlayerArchive::gold() - gold);
}

TEST_F(HomeHudTest, TheShippedTemplatesHaveEveryWidgetAndEveryPicture) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(Hud(), nullptr) << "screen 1001 has a handler";
    Reopen();
    ASSERT_NE(View(kHud), nullptr);
    // One spot serves the whole table: its id is rewritten before each ShowBtn, while its place
    // stays the sofa's, so what the pop-up shows has to follow the id.
    HomeTrigger* spot = Spot("", EHomePlace::LivingRoomShafa);
    // Every item the home table sells shows its icon.
    for (const StaticData::SDHome& row : StaticData::SDHome::dataList) {
        SCOPED_TRACE(row.id);
        spot->defaultId = row.id;
        Hud()->ShowBtn(spot);
        DismissAds();
        EXPECT_EQ(SpriteOf(Popup(), "IconBg/Icon"), row.icon);
        EXPECT_EQ(PopupText("Buy/Price"), std::to_string(row.price));
        EXPECT_EQ(PopupText("Name"), LanguageHelper::GetText(row.name));
    }
    // Every battle card shows its free award's icon on the gift marker.
    for (const StaticData::SDBattleCard& card : StaticData::SDBattleCard::dataList) {
        SCOPED_TRACE(card.id);
        Hud()->ShowGift(card.id);
        const StaticData::SDDress* dress = StaticData::SDDress::GetData(card.awardList);
        // A skin card's picture comes from the costume that awardList names; other cards carry
        // their own in awardIcon.
        const bool skin = static_cast<EAwardType>(card.awardType) == EAwardType::Skin;
        // Stops before the dereference below: for other kinds of award the costume may be null,
        // and it is then not touched.
        ASSERT_TRUE(!skin || dress) << "a skin card names a costume";
        EXPECT_EQ(SpriteOf(View(kHud), "Gift/Gift _IMAGE/Icon"), skin ? dress->icon : card.awardIcon);
    }
    // Checked last so that lines logged while the pop-up and the gift marker were filled above
    // count as well as those from opening the screen.
    EXPECT_FALSE(log.Contains("UI template")) << "a widget the code asks for is missing";
}

TEST_F(HomeHudTest, TheCollectButtonWaitsForARoomAndYieldsOnePlusTheFurniture) {
    ASSERT_NE(AtHome(), nullptr);
    // The yields below count from an empty home; furniture already placed would shift each of
    // them.
    ASSERT_TRUE(HomeArchives::homeItemDic().empty()) << "a new player has no furniture";
    Reopen();
    EXPECT_FALSE(Shown("CollectDiamond")) << "no living room or bedroom yet";
    Hud()->ShowCollectDiamond();
    EXPECT_TRUE(Shown("CollectDiamond")) << "the building guide switches it on";
    // With no furniture the yield is the base of one diamond.
    EXPECT_EQ(TextOf(kHud, "CollectDiamond/Cnt"), "1");

    struct Case {
        const char* item;
        EHomePlace place;
        int yield;
    };
    // The rows build on each other, since furniture from earlier rows stays placed: 3 diamonds
    // with the sofa, 4 with the lamp added, 8 with the aquarium. Reordering them changes the sums.
    const Case cases[] = {
        {"Sofa", EHomePlace::LivingRoomShafa, 1 + 2},
        {"Lamp", EHomePlace::LivingRoomDeng, 1 + 2 + 1},
        {"Aquarium", EHomePlace::LivingRoomYugang, 1 + 2 + 1 + 4},
    };
    HomeArchives::AddBuilding("LivingRoom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        HomeArchives::SetItem(c.place, c.item);
        // The furniture went straight into the archive, so the screen has to be created again to
        // count it.
        Reopen();
        EXPECT_TRUE(Shown("CollectDiamond")) << "a living room lets the diamonds be collected";
        EXPECT_EQ(Hud()->collectCnt(), c.yield);
        EXPECT_EQ(TextOf(kHud, "CollectDiamond/Cnt"), std::to_string(c.yield));
    }
}

// Furniture placed on an earlier visit pays at the first collection of the next visit, however soon
// after the landing the player taps the button.
TEST_F(HomeHudTest, TheFirstCollectionOfAVisitPaysForThePlacedFurniture) {
    ASSERT_NE(AtHome(), nullptr);
    HomeArchives::AddBuilding("LivingRoom");
    HomeArchives::SetItem(EHomePlace::LivingRoomShafa, "Sofa");
    // Ends the visit that placed the sofa, so what pays below is furniture read back from the
    // saved records.
    Restart();
    ASSERT_TRUE(Boot()->created());
    ASSERT_GE(UntilStarted(GameType::Home), 0) << "a returning player's run starts at home";
    // The row as the new run reads its tables; one looked up before the restart is gone with them.
    const StaticData::SDHome* sofa = StaticData::SDHome::GetData("Sofa");
    ASSERT_NE(sofa, nullptr);
    // Stops at the first frame that shows the button, which makes the tap as early in the visit as
    // a player could manage; the count is kept for the failure message.
    const int frames = FramesUntil([] { return Shown("CollectDiamond"); }, kRoundFrames);
    ASSERT_GE(frames, 0) << "the landing shows the collect button";
    // Still zero, so the tap is not held back by a running countdown, and a non-zero value
    // afterwards proves that it collected.
    ASSERT_EQ(PlayerArchive::lastCollectTime(), 0);
    const int diamonds = PlayerArchive::diamond();
    Tap(Child(kHud, "CollectDiamond"));
    ASSERT_NE(PlayerArchive::lastCollectTime(), 0) << "collected";
    // Four seconds at 60 frames each, because the diamonds are checked on the balance well after
    // the tap that stores the time.
    Frames(4 * 60);
    // The base diamond plus the sofa's own: with the sofa's 2, the balance grows by 3.
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 1 + sofa->collectDiamond)
        << "tapped " << frames << " frames into the visit";
}

TEST_F(HomeHudTest, CollectingWaitsForTheIntervalAndTheHomeManagerThenStartsTheCountdown) {
    ASSERT_NE(AtHome(), nullptr);
    HomeArchives::AddBuilding("Bedroom");
    ASSERT_EQ(PlayerArchive::lastCollectTime(), 0) << "a new player never collected";
    Reopen();
    EXPECT_EQ(TextOf(kHud, "CollectDiamond/Time"), LanguageHelper::GetText("CanCollect"));
    // Kept across the taps below and last read before Reopen, which closes the screen that owns
    // it.
    const auto* ring = Child(kHud, "CollectDiamond/Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);

    // Away from the home scene's manager nothing would credit the diamonds: the wait is not spent.
    HomeMgr::instance = nullptr;
    Tap(Child(kHud, "CollectDiamond"));
    EXPECT_EQ(PlayerArchive::lastCollectTime(), 0);

    // Called for its side effect: the instance was cleared above, so this adds a new manager and
    // leaves the thrown-out state as the one thing blocking the next tap.
    Home();
    Self()->IsOutside = true;
    Tap(Child(kHud, "CollectDiamond"));
    EXPECT_EQ(PlayerArchive::lastCollectTime(), 0) << "a character being thrown out does not collect";
    Self()->IsOutside = false;

    Tap(Child(kHud, "CollectDiamond"));
    const int64_t collected = PlayerArchive::lastCollectTime();
    EXPECT_NE(collected, 0) << "the collection time is stored";
    Frames(2);
    EXPECT_EQ(TextOf(kHud, "CollectDiamond/Time"), "09:59");
    // Right after collecting the ring stands near 0.2, not empty, and it was 1 when ready; the
    // tolerance covers the few frames already counted down.
    EXPECT_NEAR(ring->fillAmount, 0.2f, 0.01f);
    // Sixty frames are one second of the countdown.
    Frames(60);
    EXPECT_EQ(TextOf(kHud, "CollectDiamond/Time"), "09:58");

    Tap(Child(kHud, "CollectDiamond"));
    // Compared with the stored time and not just with zero, since a wrongly accepted tap would
    // also leave a non-zero time.
    EXPECT_EQ(PlayerArchive::lastCollectTime(), collected) << "ignored before the interval has passed";
    Reopen();
    // Just the minutes are compared, because the seconds depend on how many frames the taps and
    // the reopening took.
    EXPECT_TRUE(TextOf(kHud, "CollectDiamond/Time").starts_with("09:"))
        << "the countdown goes on from the stored time";
}

TEST_F(HomeHudTest, TheNewWeaponOfferFollowsBattlesAndTheFlashLightsLevel) {
    ASSERT_NE(AtHome(), nullptr);
    while (PlayerArchive::battleCnt() < 2) {
        PlayerArchive::AddBattleCnt();
    }
    // The loop can only raise the count; a player who started with more than two battles would
    // spoil the first case.
    ASSERT_EQ(PlayerArchive::battleCnt(), 2);
    ASSERT_FALSE(WeaponArchives::HasWeapon(Const::FLASH_LIGHT));
    // The step is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* name;
        void (*step)();
        bool shown;
    };
    // Each step adds to the state the previous one left: level 1 plus 11 gives 12, still offered,
    // and one more gives 13, where the offer ends. The rows cannot be reordered or run alone.
    const Case cases[] = {
        {"two battles", [] {}, false},
        {"three battles, no flashlight", [] { PlayerArchive::AddBattleCnt(); }, true},
        {"flashlight at level 1", [] { WeaponArchives::ConfirmNewWeapon(Const::FLASH_LIGHT); }, true},
        {"flashlight at level 12", [] { WeaponArchives::UpgradeWeaponLvl(Const::FLASH_LIGHT, 11); }, true},
        {"flashlight at level 13", [] { WeaponArchives::UpgradeWeaponLvl(Const::FLASH_LIGHT, 1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        Reopen();
        EXPECT_EQ(Shown("FlashLight"), c.shown);
        // The handler's rule is asked directly as well, so the button and the rule cannot drift
        // apart.
        EXPECT_EQ(UIHomeItemHandler::CheckShowNewWeapon(), c.shown);
    }
}

TEST_F(HomeHudTest, ARewardedAdvertisementRefreshesTheOpenScreen) {
    ASSERT_NE(AtHome(), nullptr);
    while (PlayerArchive::battleCnt() < 3) {
        PlayerArchive::AddBattleCnt();
    }
    WeaponArchives::ConfirmNewWeapon(Const::FLASH_LIGHT);
    // Level 1 plus 12 is 13, past the last level with an offer, so the button is hidden although
    // three battles are fought.
    WeaponArchives::UpgradeWeaponLvl(Const::FLASH_LIGHT, 12);
    Reopen();
    EXPECT_FALSE(Shown("FlashLight"));
    EXPECT_FALSE(Shown("NoAds")) << "the no-ads offer stays hidden";
    const int before = AdsArchive::rewardAdsCnt();
    EXPECT_EQ(TextOf(kHud, "NoAds/Text"), std::to_string(before) + "/3");
    AdsArchive::AddRewardCnt();
    // No Reopen in between: the open screen has to update its text when the archive counts the
    // advertisement.
    EXPECT_EQ(TextOf(kHud, "NoAds/Text"), std::to_string(before + 1) + "/3");
    Hud()->HideNewWeaponAds();
    // Hiding an offer that is already hidden leaves it hidden.
    EXPECT_FALSE(Shown("FlashLight"));
}

TEST_F(HomeHudTest, TheGiftMarkerShowsTheFirstUnclaimedCardOnlyNearThePodium) {
    ASSERT_NE(AtHome(), nullptr);
    Reopen();
    CupHelper* podium = Podium();
    // Measured from where the fighter stands now: a standing ragdoll sways by a few thousandths a
    // frame, so the distances either side of the limit keep a margin far above that.
    auto placePodium = [&](float distance) {
        podium->transform()->SetPosition(RootOf(*Self()) + glm::vec3(distance, 0, 0));
        podium->cupGiftPost = podium->transform()->position() + glm::vec3(0, 3, 0);
        // The marker's visibility follows the distance frame by frame, so a moved podium shows its
        // effect after a frame, without another RefreshGift.
        Frames(1);
    };
    // Well within the 30 units, so the missing marker below is down to the cups and not the
    // distance.
    placePodium(10);

    Hud()->RefreshGift();
    Frames(1);
    EXPECT_FALSE(Shown("Gift")) << "no card is within a new player's cups";

    PlayerArchive::AddCups(20);
    Hud()->RefreshGift();
    Frames(1);
    EXPECT_TRUE(Shown("Gift"));
    EXPECT_EQ(SpriteOf(View(kHud), "Gift/Gift _IMAGE/Icon"), "bc_diamond");
    placePodium(30.5f);
    EXPECT_FALSE(Shown("Gift")) << "beyond 30 units from the podium is too far";
    placePodium(29.5f);
    EXPECT_TRUE(Shown("Gift"));

    // Claims the card whose diamond icon was just shown; no other card is within 20 cups, so the
    // marker has nothing left to offer.
    BattleCardArchive::AccquireAward("1", true);
    Hud()->RefreshGift();
    Frames(1);
    EXPECT_FALSE(Shown("Gift")) << "every card within the cups is claimed";

    // Brings the cups to 50 above the start, which puts a further card, this time a skin, within
    // reach.
    PlayerArchive::AddCups(30);
    Hud()->RefreshGift();
    Frames(1);
    EXPECT_TRUE(Shown("Gift"));
    EXPECT_EQ(SpriteOf(View(kHud), "Gift/Gift _IMAGE/Icon"), "dress_skin_pink") << "a skin shows its costume";

    Tap(Child(kHud, "Gift"));
    Reopen();
    Frames(1);
    // RefreshGift is deliberately not called after Reopen: the marker stays off until something
    // asks for it.
    EXPECT_FALSE(Shown("Gift")) << "every showing starts without the marker";
}

TEST_F(HomeHudTest, BuyingFurnitureTakesExactlyThePriceOnce) {
    ASSERT_NE(AtHome(), nullptr);
    HomeArchives::AddBuilding("LivingRoom");
    Reopen();
    const StaticData::SDHome* sofa = StaticData::SDHome::GetData("Sofa");
    ASSERT_NE(sofa, nullptr);
    HomeTrigger* spot = Spot("Sofa", EHomePlace::LivingRoomShafa);
    Hud()->ShowBtn(spot);
    DismissAds();
    Frames(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(Popup()->activeInHierarchy());
    engine::GameObject* buy = Popup()->transform()->Find("Buy")->gameObject();

    SetGold(sofa->price - 1);
    Tap(buy);
    // One gold below the price, the nearest amount that must still be refused.
    EXPECT_EQ(PlayerArchive::gold(), sofa->price - 1) << "short of gold: nothing bought";
    EXPECT_FALSE(HomeArchives::GetItem(EHomePlace::LivingRoomShafa).has_value());
    EXPECT_TRUE(ToastShown(LanguageHelper::GetText("UINotice_Jinbibugou")));

    SetGold(sofa->price);
    Tap(buy);
    EXPECT_EQ(PlayerArchive::gold(), 0) << "exactly the price is enough";
    EXPECT_EQ(HomeArchives::GetItem(EHomePlace::LivingRoomShafa), "Sofa");
    // Read without reopening: the purchase itself raises the count on the open screen.
    EXPECT_EQ(TextOf(kHud, "CollectDiamond/Cnt"), std::to_string(1 + sofa->collectDiamond));

    // The purse is refilled so that a lack of gold cannot be what stops the second purchase.
    SetGold(sofa->price);
    Tap(buy);
    EXPECT_EQ(PlayerArchive::gold(), sofa->price) << "a second tap before the item lands pays nothing";

    Hud()->HideBtn();
    // HideBtn switches the pop-up off but keeps its object, which is why it can still be asked
    // here.
    EXPECT_FALSE(Popup()->activeInHierarchy());
}

TEST_F(HomeHudTest, ASpotTheHomeTableLacksShowsNoTextsAndSellsNothing) {
    ASSERT_NE(AtHome(), nullptr);
    Reopen();
    // Fills the pop-up with a known item's texts first; otherwise blank texts for the unknown one
    // would prove nothing.
    Hud()->ShowBtn(Spot("Sofa", EHomePlace::LivingRoomShafa));
    DismissAds();
    HomeTrigger* unknown = Spot("Piano", EHomePlace::LivingRoomZhuozi);
    Hud()->ShowBtn(unknown);
    DismissAds();
    Frames(1);
    EXPECT_EQ(PopupText("Name"), "") << "the sofa's texts are gone";
    EXPECT_EQ(PopupText("Buy/Price"), "");
    // Plenty of gold, so the refusal comes from the missing table row and not from the price.
    SetGold(10000);
    Tap(Popup()->transform()->Find("Buy")->gameObject());
    EXPECT_EQ(PlayerArchive::gold(), 10000);
    EXPECT_FALSE(HomeArchives::GetItem(EHomePlace::LivingRoomZhuozi).has_value());
}

TEST_F(HomeHudTest, ThePopUpStandsOverTheCharactersHeadAndGoesWithTheScreen) {
    ASSERT_NE(AtHome(), nullptr);
    Reopen();
    Hud()->ShowBtn(Spot("Lamp", EHomePlace::LivingRoomDeng));
    DismissAds();
    // The user's camera eases back behind the character after the landing's flights.
    Frames(120);
    const auto* popup = Popup()->GetComponent<engine::RectTransform>();
    const auto* screen = View(kHud)->GetComponent<engine::RectTransform>();
    const glm::vec2 at = popup->anchoredPosition();
    // The pop-up's position is taken as an offset from the screen's centre, so half the size is
    // the limit each way: on a screen 1000 wide, x must stay between -500 and 500.
    const glm::vec2 half = screen->rect().size() * 0.5f;
    EXPECT_LT(std::abs(at.x), half.x) << "the head is on screen";
    EXPECT_LT(std::abs(at.y), half.y);

    MainObject()->uiMgr->CloseUI(kHud);
    Frames(1);
    // The handler outlives the screen and can still be asked, but it must have let go of the
    // pop-up that was destroyed with it.
    EXPECT_EQ(Hud()->item(), nullptr) << "the pop-up goes with the screen";
    MainObject()->uiMgr->OpenUISync(kHud);
    Frames(1);
    // Opening the screen again does not bring the pop-up back; a spot has to call ShowBtn first.
    EXPECT_EQ(Hud()->item(), nullptr);
}

TEST_F(HomeHudTest, ThePopUpComesBackAfterAFightAwayFromHome) {
    ASSERT_NE(AtHome(), nullptr);
    Reopen();
    Hud()->ShowBtn(Spot("Sofa", EHomePlace::LivingRoomShafa));
    DismissAds();
    ASSERT_NE(Popup(), nullptr);

    // The fight's scene load sweeps the home screen's object away without closing it.
    Rules()->OnSelfDead();
    // The first death leads from home into a fight, the second from the fight back home, so the
    // scene is loaded anew both ways.
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    // The character may not exist yet just after the load, hence the null check before asking
    // whether it is still coming down.
    ASSERT_GE(FramesUntil([] { return Self() && !Self()->isLeafing; }, kRoundFrames), 0);
    Frames(60);
    DismissAds();
    // Opened directly and not through Reopen, whose CloseUI would run first and tidy up the very
    // state the scene load left behind.
    MainObject()->uiMgr->OpenUISync(kHud);
    Frames(2);

    Hud()->ShowBtn(Spot("Lamp", EHomePlace::LivingRoomDeng));
    DismissAds();
    ASSERT_NE(Popup(), nullptr) << "the spot back home has its pop-up";
    EXPECT_TRUE(Popup()->activeInHierarchy());
    // A different item from the one shown before the fight, so a leftover sofa text would be
    // caught.
    EXPECT_EQ(PopupText("Name"), LanguageHelper::GetText(StaticData::SDHome::GetData("Lamp")->name));
}

TEST_F(HomeHudTest, TheAgeNoticeAndTheMatchButton) {
    ASSERT_NE(AtHome(), nullptr);
    Reopen();
    EXPECT_FALSE(Shown("AgeTips"));
    Tap(Child(kHud, "AgeTipsBtn"));
    EXPECT_TRUE(Shown("AgeTips"));
    Tap(Child(kHud, "AgeTips/CloseBtn"));
    EXPECT_FALSE(Shown("AgeTips"));

    // Follows whatever arenas the player already has instead of assuming none; the unlocked case
    // is then forced below.
    EXPECT_EQ(Shown("Match"), !BattleCardArchive::sceneList().empty());
    BattleCardArchive::AddScene("02 - Worlds 2");
    Reopen();
    EXPECT_TRUE(Shown("Match")) << "an unlocked arena offers the set matches";
    for (const char* hidden : {"DoubleCup", "DoubleDiamond", "Confirm", "NoAds"}) {
        EXPECT_FALSE(Shown(hidden)) << hidden;
    }
}

} // namespace
} // namespace Zor
