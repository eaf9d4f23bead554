/*
 * Buys rooms on the home island the way a player does and checks what is left behind. A test sets
 * the gold, has the character stand in a plot's zone until the purchase screen opens, taps
 * confirm, and then reads the gold, the archive and the plot. Gold, owned buildings and the guide
 * step live in static archives, while plots belong to the loaded scene and must be looked up again
 * after a new home visit.
 */
#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDBuilding.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"

#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>

namespace Zor {
namespace {

class BuildingTest : public BuildingPlotFixture {
protected:
    // The base goes first, as it sets up the home that AtHome() looks for. A fatal failure here
    // makes GoogleTest skip the test body.
    void SetUp() override {
        BuildingPlotFixture::SetUp();
        ASSERT_NE(AtHome(), nullptr);
    }
    static UIBuildingHandler* Screen() { return UIBuildingHandler::Get(); }
    static int PriceOf(const std::string& building) { return StaticData::SDBuilding::GetData(building)->price; }
    // Stands on the plot for the opening delay and 0.2 s more. An ASSERT_ in here returns only
    // from the helper, so the calling test runs on after a failure.
    void Open(const std::string& building) {
        BuildingTrigger* plot = Plot(building);
        ASSERT_NE(plot, nullptr) << "the home island has no plot for " << building;
        OpenFrom(*plot, Framework::BuildingUI, BuildingTrigger::kOpenDelay);
    }
};

TEST_F(BuildingTest, EveryPlotStandsUnbuiltAndItsTemplateHasEveryWidgetTheCodeAsksFor) {
    ErrorLines errors;
    for (const char* building : {"LivingRoom", "Bedroom", "BasketballCourt"}) {
        SCOPED_TRACE(building);
        BuildingTrigger* plot = Plot(building);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->buildingName(), building);
        EXPECT_FALSE(plot->hasBuilding());
        EXPECT_TRUE(plot->gameObject()->activeInHierarchy());
    }
    Open("Bedroom");
    for (const std::string& line : errors.lines) {
        EXPECT_EQ(line.find("UIBuildingPanel"), std::string::npos) << line;
        EXPECT_EQ(line.find("BuildingTrigger"), std::string::npos) << line;
    }
}

TEST_F(BuildingTest, TheScreenNamesTheBuildingAndItsPriceAndGreysWhenTheGoldFallsShort) {
    struct Case {
        const char* building;
        int goldShort;
        bool gray;
    };
    // With goldShort 0 the gold equals the price and the button keeps its colour; one coin less
    // greys it.
    for (const Case& c : {Case{"LivingRoom", 0, false}, Case{"Bedroom", 1, true}}) {
        SCOPED_TRACE(c.building);
        SetGold(PriceOf(c.building) - c.goldShort);
        Open(c.building);
        EXPECT_EQ(TextOf(Framework::BuildingUI, "Bottom/Finish/Confirm/Text"), std::to_string(PriceOf(c.building)));
        const std::string name = LanguageHelper::GetText(StaticData::SDBuilding::GetData(c.building)->name);
        EXPECT_NE(TextOf(Framework::BuildingUI, "Bottom/Finish/Text").find(name), std::string::npos);
        EXPECT_EQ(TextOf(Framework::BuildingUI, "Bottom/Finish/Text").find('{'), std::string::npos);
        EXPECT_EQ(Screen()->confirmGray(), c.gray);
        // A screen left open would satisfy the check in the next case's Open, so it is closed
        // before the character steps away.
        MainScreens::Close(Framework::BuildingUI);
        MoveSelfTo(kAway);
    }
}

TEST_F(BuildingTest, GoldExactlyThePriceRaisesTheRoomAndItStillStandsWhenHomeLoadsAgain) {
    const int price = PriceOf("LivingRoom");
    SetGold(price);
    Open("LivingRoom");
    BuildingTrigger* plot = Plot("LivingRoom");
    TapConfirm(Framework::BuildingUI);
    EXPECT_EQ(PlayerArchive::gold(), 0);
    EXPECT_EQ(GoldOnDisk(), 0);
    EXPECT_TRUE(HomeArchives::CheckBuilding("LivingRoom"));
    EXPECT_EQ(View(Framework::BuildingUI), nullptr) << "the screen closes once the room stands";
    ASSERT_TRUE(plot->hasBuilding());
    engine::GameObject* room = plot->building();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(plot->gameObject()->activeSelf()) << "the plot gives way to the room";
    EXPECT_EQ(room->transform()->parent(), plot->transform()->parent());
    const auto* animator = room->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(UIBuildingHandler::kLivingRoomState));

    // The home scene is loaded again here, so the plot and room from before are not used past this
    // point.
    VisitAgain();
    BuildingTrigger* again = Plot("LivingRoom");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasBuilding());
    EXPECT_FALSE(again->gameObject()->activeSelf());
    ASSERT_NE(again->building(), nullptr);
    EXPECT_EQ(UIChildLookup::TemplateName(again->building()), "LivingRoom");
    EXPECT_FALSE(Plot("Bedroom")->hasBuilding()) << "only the room bought";
    // The built room's plot is gone, so standing there opens nothing.
    SetGold(10 * price);
    // Ample gold rules out the price as the reason, and StandIn is used because OpenFrom would
    // fail when no screen comes up.
    StandIn(*again, 1);
    DismissAds();
    EXPECT_EQ(View(Framework::BuildingUI), nullptr);
}

TEST_F(BuildingTest, AShortTapChargesNothingAndLeavesThePlotAsItWas) {
    SetGold(PriceOf("Bedroom") - 1);
    Open("Bedroom");
    TapConfirm(Framework::BuildingUI);
    EXPECT_EQ(PlayerArchive::gold(), PriceOf("Bedroom") - 1);
    EXPECT_FALSE(HomeArchives::CheckBuilding("Bedroom"));
    EXPECT_FALSE(Plot("Bedroom")->hasBuilding());
    EXPECT_NE(View(Framework::BuildingUI), nullptr);
}

TEST_F(BuildingTest, APlotOfABuildingTheTablesLackSellsNothing) {
    BuildingTrigger* plot = Plot("Bedroom");
    // The type is swapped on the plot itself and the screen is opened directly with that plot, so
    // no walking or waiting is involved.
    plot->buildingType = static_cast<EBuildingType>(7);
    SetGold(10000);
    ErrorLines errors;
    MainScreens::Open(Framework::BuildingUI, {plot});
    DismissAds();
    TapConfirm(Framework::BuildingUI);
    EXPECT_EQ(PlayerArchive::gold(), 10000);
    EXPECT_FALSE(plot->hasBuilding());
    EXPECT_TRUE(plot->gameObject()->activeSelf());
    EXPECT_FALSE(errors.lines.empty()) << "the plot names what it lacks";
}

TEST_F(BuildingTest, StandingHalfASecondOpensTheScreenOnceAndOnlyANewEntryOpensItAgain) {
    BuildingTrigger* plot = Plot("Bedroom");
    MoveSelfTo(ZoneOf(*plot));
    // At 60 frames a second a half-second delay is 30 frames: 26 are too few, and 6 more make 32.
    // The slack of a few frames allows for those the move itself takes.
    Frames(static_cast<int>(60 * BuildingTrigger::kOpenDelay) - 4);
    EXPECT_EQ(View(Framework::BuildingUI), nullptr) << "too soon";
    Frames(6);
    DismissAds();
    ASSERT_NE(View(Framework::BuildingUI), nullptr);
    MainScreens::Close(Framework::BuildingUI);
    // Three times the delay, so a trigger that restarted its count during the same stay would
    // show.
    Frames(90);
    EXPECT_EQ(View(Framework::BuildingUI), nullptr) << "staying on opens nothing more";
    MoveSelfTo(kAway);
    OpenFrom(*plot, Framework::BuildingUI, BuildingTrigger::kOpenDelay);
}

TEST_F(BuildingTest, ARoomBoughtOnTheDiamondStepShowsTheDiamondCollectionThreeSecondsLater) {
    // Steps are finished one by one; the empty-step test ends the loop when the guide runs out,
    // and the assertion after it tells the two endings apart.
    while (!PlayerArchive::guideStep().empty() && !PlayerArchive::IsGuideStepCollectDiamond()) {
        PlayerArchive::FinishGuide("");
    }
    ASSERT_TRUE(PlayerArchive::IsGuideStepCollectDiamond());
    // Closed first, so that the task screen seen later can only have opened after the purchase.
    MainScreens::Close(Framework::TaskUI);
    SetGold(PriceOf("Bedroom"));
    Open("Bedroom");
    TapConfirm(Framework::BuildingUI);
    ASSERT_TRUE(Plot("Bedroom")->hasBuilding());
    EXPECT_EQ(View(Framework::TaskUI), nullptr);
    Frames(static_cast<int>(60 * UIBuildingHandler::kGuideDelay) + 10);
    EXPECT_NE(View(Framework::TaskUI), nullptr) << "the task bubble opens for the diamond step";
    const engine::GameObject* collect = Child(Framework::HomeItemUI, "CollectDiamond");
    ASSERT_NE(collect, nullptr);
    EXPECT_TRUE(collect->activeInHierarchy());
}

} // namespace
} // namespace Zor
