/*
 * Covers the bridge plot at home: laying planks, buying them on its screen, laying the stored ones
 * again on a new visit, the delay before the screen opens, the tutorial step and the hand hint.
 * HomeArchives keeps the length while the plot keeps the planks themselves. A confirmed purchase
 * changes both, so a test that goes round the screen has to advance both itself. Most tests use
 * the plot of the home island; those about the hand make their own, because the hint is decided as
 * a plot starts.
 */
#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zor {
namespace {

class BridgeTest : public BuildingPlotFixture {
protected:
    void SetUp() override {
        BuildingPlotFixture::SetUp();
        ASSERT_NE(AtHome(), nullptr);
        ASSERT_NE(Bridge(), nullptr) << "the home island has no bridge plot";
        // Read once home is up; the gold amounts in the tests are built from it, so they follow
        // the configured price.
        price = *StaticData::SDConstant::GetInt("BridgePrice");
    }
    static UIBridgeHandler* Screen() { return UIBridgeHandler::Get(); }
    // A null plank or one without a box counts as off, so a test that expects the box on also
    // proves that it exists.
    static bool BoxOn(const engine::GameObject* plank) {
        const auto* box = plank ? plank->GetComponent<engine::BoxCollider>() : nullptr;
        return box && box->enabled();
    }
    static bool ChildOn(const engine::GameObject* plank, const char* name) {
        const engine::Transform* child = plank ? plank->transform()->Find(name) : nullptr;
        return child && child->gameObject()->activeSelf();
    }
    // A bridge plot made on the lawn, as the scene makes one: it decides its hand hint as it starts.
    static BridgeTrigger* MakePlot(const std::string& id) {
        engine::GameObject* object = engine::GameObject::Create("TestBridge_" + id);
        // The object stays inactive until its start point, id and length are in place, because the
        // plot reads them as it starts. Activating it earlier would start it with an empty id.
        object->SetActive(false);
        object->transform()->SetPosition(kAway);
        // The plot finds its start point by this child name and hangs its planks under it.
        engine::GameObject::Create(BridgeTrigger::kStartPoint, object->transform());
        auto* plot = object->AddComponent<BridgeTrigger>();
        plot->bridgeId = id;
        plot->maxBridge = 5;
        object->SetActive(true);
        Frames(2);
        return plot;
    }

    int price = 0;
};

TEST_F(BridgeTest, ItsTemplateHasEveryWidgetTheCodeAsksFor) {
    // Created before the screen opens, so that it collects the errors of the opening.
    ErrorLines errors;
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    // Only lines naming the bridge's screen or plot count; errors from the rest of the home scene
    // do not fail this test.
    for (const std::string& line : errors.lines) {
        EXPECT_EQ(line.find("UIBridgePanel"), std::string::npos) << line;
        EXPECT_EQ(line.find("BridgeTrigger"), std::string::npos) << line;
    }
}

TEST_F(BridgeTest, FivePlanksAlternateFromTheStartPointAndOnlyTheNewestKeepsItsRail) {
    BridgeTrigger* plot = Bridge();
    ASSERT_EQ(plot->maxBridge, 5);
    const engine::Transform* start = plot->transform()->Find(BridgeTrigger::kStartPoint);
    ASSERT_NE(start, nullptr);
    // Even and odd planks alternate, but the last has a kind of its own: index 4 would be qiao_1
    // by the pattern and is qiao_3.
    const std::vector<std::string> kinds = {"qiao_1", "qiao_2", "qiao_1", "qiao_2", "qiao_3"};
    std::vector<engine::GameObject*> planks;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* plank = plot->BuildBridge(i);
        ASSERT_NE(plank, nullptr);
        EXPECT_EQ(UIChildLookup::TemplateName(plank), kinds[i]);
        EXPECT_EQ(plank->transform()->parent(), start);
        const glm::vec3 local = plank->transform()->localPosition();
        // Planks lie 1.1 apart along the start point's z axis, so the one at index 3 sits at 3.3.
        EXPECT_NEAR(local.z, 1.1f * static_cast<float>(i), 1e-4f);
        EXPECT_NEAR(local.x, 0, 1e-4f);
        EXPECT_EQ(plot->lastGo(), plank);
        planks.push_back(plank);
        for (size_t j = 0; j < planks.size(); ++j) {
            // Laying a plank must switch off the box of the one before it: after index 2 is laid,
            // 0 and 1 are off and 2 is on.
            EXPECT_EQ(BoxOn(planks[j]), j + 1 == planks.size()) << "plank " << j;
        }
    }
    // Indices run from 0 to maxBridge - 1. One past the end gives null and leaves lastGo as it
    // was.
    EXPECT_EQ(plot->BuildBridge(5), nullptr) << "nothing past the last plank";
    EXPECT_EQ(plot->lastGo(), planks.back());
}

TEST_F(BridgeTest, APlankIsBoughtPerTapUntilTheGoldRunsOutAndAShortTapChargesNothing) {
    // Two and a half prices: two taps succeed, and the third finds only half a price.
    SetGold(2 * price + price / 2);
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    EXPECT_EQ(TextOf(Framework::BridgeUI, "Bottom/Finish/Confirm/Text"), std::to_string(price));
    EXPECT_FALSE(Screen()->confirmGray());

    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), price + price / 2);
    EXPECT_EQ(GoldOnDisk(), price + price / 2) << "the purchase is saved at once";
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 1);
    ASSERT_NE(Bridge()->lastGo(), nullptr);
    EXPECT_TRUE(ChildOn(Bridge()->lastGo(), BridgeTrigger::kBuildEffect)) << "the new plank shows its effect";
    EXPECT_NE(View(Framework::BridgeUI), nullptr) << "an earlier plank leaves the screen open";
    EXPECT_FALSE(Screen()->confirmGray()) << "the gold covers one more plank";

    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), price / 2);
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 2);
    EXPECT_TRUE(Screen()->confirmGray()) << "what is left does not cover another plank";

    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), price / 2) << "short of the price, nothing is charged";
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 2);
    EXPECT_NE(View(Framework::BridgeUI), nullptr) << "and the screen stays";
}

TEST_F(BridgeTest, GoldExactlyThePriceBuysAndTheLastPlankClosesTheScreenForGood) {
    // Lays four planks without the screen. The archive and the plot are advanced together, so that
    // the stored length matches the planks and the next purchase is the fifth.
    for (int i = 0; i < 4; ++i) {
        HomeArchives::AddBridge("Bridge_1");
        Bridge()->AddBridge();
    }
    // The boundary case: gold equal to the price must be enough, leaving zero.
    SetGold(price);
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), 0);
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 5);
    EXPECT_EQ(View(Framework::BridgeUI), nullptr) << "the last plank closes the screen";
    EXPECT_EQ(UIChildLookup::TemplateName(Bridge()->lastGo()), "qiao_3");
    EXPECT_TRUE(ChildOn(Bridge()->lastGo(), BridgeTrigger::kFinishEffect)) << "the last plank has its own effect";

    // The finished bridge never opens its screen again, however the player comes back to it.
    SetGold(10 * price);
    // With ten prices in hand a shortage cannot be what keeps the screen shut, and leaving first
    // makes the return a new entry.
    MoveSelfTo(kAway);
    StandIn(*Bridge(), 1);
    DismissAds();
    EXPECT_EQ(View(Framework::BridgeUI), nullptr);
    // Opened over it all the same, the screen sells no plank past the last.
    MainScreens::Open(Framework::BridgeUI, {Bridge()});
    DismissAds();
    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), 10 * price);
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 5);
}

TEST_F(BridgeTest, TheStoredBridgeIsLaidAgainWhenHomeLoadsAgain) {
    SetGold(3 * price);
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    TapConfirm(Framework::BridgeUI);
    TapConfirm(Framework::BridgeUI);
    TapConfirm(Framework::BridgeUI);
    VisitAgain();
    // The plot is looked up afresh, since the visit loads home again and a pointer taken earlier
    // would belong to the old scene.
    BridgeTrigger* plot = Bridge();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 3);
    const engine::Transform* start = plot->transform()->Find(BridgeTrigger::kStartPoint);
    ASSERT_NE(start, nullptr);
    // The planks are the start point's only children, so the child count is the number laid, in
    // order of index.
    ASSERT_EQ(start->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(UIChildLookup::TemplateName(start->GetChild(i)->gameObject()), i % 2 ? "qiao_2" : "qiao_1");
        EXPECT_EQ(BoxOn(start->GetChild(i)->gameObject()), i == 2);
        EXPECT_FALSE(ChildOn(start->GetChild(i)->gameObject(), BridgeTrigger::kBuildEffect))
            << "a plank laid at load shows no purchase effect";
    }
}

TEST_F(BridgeTest, StandingAFifthOfASecondOpensTheScreenOnceAndOnlyANewEntryOpensItAgain) {
    SetGold(0);
    MoveSelfTo(ZoneOf(*Bridge()));
    // With a delay of 0.2 this runs 12 - 4 = 8 frames, and the 6 below bring the stay to 14, just
    // past the delay.
    Frames(static_cast<int>(60 * BridgeTrigger::kOpenDelay) - 4);
    EXPECT_EQ(View(Framework::BridgeUI), nullptr) << "too soon";
    Frames(6);
    DismissAds();
    ASSERT_NE(View(Framework::BridgeUI), nullptr);
    EXPECT_TRUE(Screen()->confirmGray()) << "no gold, a grey button";
    MainScreens::Close(Framework::BridgeUI);
    // Several times the delay, so a timer that started again while the character stood there would
    // show.
    Frames(60);
    EXPECT_EQ(View(Framework::BridgeUI), nullptr) << "staying on opens nothing more";
    MoveSelfTo(kAway);
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
}

TEST_F(BridgeTest, TheFirstPlankFinishesTheBridgeStepOfTheTutorial) {
    // Steps are finished one at a time until the wanted one is current. The check for an empty
    // step ends the loop if the tutorial runs out, and the assertion below then fails.
    while (!PlayerArchive::guideStep().empty() && PlayerArchive::guideStep() != BridgeTrigger::kBuildBridgeStep) {
        PlayerArchive::FinishGuide("");
    }
    ASSERT_EQ(PlayerArchive::guideStep(), BridgeTrigger::kBuildBridgeStep);
    SetGold(price);
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);
    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::guideStep(), "closet");
}

TEST_F(BridgeTest, TheHandPointsAtTheBridgeOnlyAfterSixBattlesWithThePriceOfAPlankInHand) {
    struct Case {
        int battles;
        int gold;
        int length;
        bool hand;
    };
    // The cases without a hand each miss one condition: five battles, gold one short of the price,
    // or all five planks already laid. Six battles and exactly the price are enough, even with two
    // planks down.
    const Case cases[] = {
        {5, 1000, 0, false}, {6, 1000, 0, true}, {6, price, 2, true}, {6, price - 1, 0, false}, {9, 1000, 5, false},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.battles << " battles, " << c.gold << " gold, length " << c.length);
        // Battles are only ever added here, so the cases must stay in rising order of battles.
        while (PlayerArchive::battleCnt() < c.battles) {
            PlayerArchive::AddBattleCnt();
        }
        SetGold(c.gold);
        // A new id for each case keeps the planks stored by one from counting in the next.
        const std::string id = "HandCase" + std::to_string(made++);
        // The length is stored before the plot is made, because the plot lays its planks and
        // decides on the hand as it starts.
        for (int i = 0; i < c.length; ++i) {
            HomeArchives::AddBridge(id);
        }
        BridgeTrigger* plot = MakePlot(id);
        ASSERT_EQ(plot->transform()->Find(BridgeTrigger::kStartPoint)->childCount(), c.length);
        EXPECT_EQ(plot->hand() != nullptr, c.hand);
        if (plot->hand()) {
            EXPECT_NEAR(plot->hand()->transform()->position().y, plot->transform()->position().y + 7, 1e-3f);
            plot->HideHand();
            EXPECT_FALSE(plot->hand()->activeSelf());
        }
    }
}

TEST_F(BridgeTest, ThePlankThatLeavesTooLittleGoldTakesTheHandAway) {
    while (PlayerArchive::battleCnt() < 6) {
        PlayerArchive::AddBattleCnt();
    }
    // One above the price: enough for the hand to appear, and after one plank the single coin left
    // buys no other.
    SetGold(price + 1);
    // Shares the home plot's id but starts only now, with the battles and gold already set; the
    // home plot started during SetUp.
    BridgeTrigger* plot = MakePlot("Bridge_1");
    ASSERT_NE(plot->hand(), nullptr);
    // The plot is handed to the screen directly, so the purchase acts on this one without the
    // character standing in its zone.
    MainScreens::Open(Framework::BridgeUI, {plot});
    DismissAds();
    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(PlayerArchive::gold(), 1);
    EXPECT_FALSE(plot->hand()->activeSelf());
    EXPECT_TRUE(Screen()->confirmGray());
}

} // namespace
} // namespace Zor
