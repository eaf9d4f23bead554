/*
 * Checks the icons that fly to the top bar and the money that goes with them. One test is a plain
 * table of icon counts and runs without the game; the others first bring the user home through
 * AtHome() and then start a flight. They compare the diamonds and gold held in play with those on
 * disk, and run a set number of frames to catch a flight in its middle or after its end.
 */
#include "HomeMgrFixture.h"

#include "framework/events/Callback.h"
#include "framework/util/Util.h"
#include "game/cameras/MainCamera.h"
#include "game/home/TopBarFlight.h"
#include "fighters/input/RoleInput.h"

#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"

namespace Zor {
namespace {

class HomeMgrFlightTest : public HomeMgrFixture {};

TEST(TopBarFlightTest, AnAmountFliesAsFifteenTwentySixOrFortyIconsNeverMoreThanItself) {
    struct Case {
        int amount;
        int icons;
    };
    // The amounts sit on both sides of each step: 200 still flies as 15 icons and 201 as 26, 500
    // as 26 and 501 as 40. Under the first step the amount itself is the limit, so 7 flies as 7.
    const Case cases[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 7}, {15, 15}, {16, 15}, {200, 15},
                          {201, 26}, {500, 26}, {501, 40}, {100000, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(TopBarFlight::IconCount(c.amount), c.icons) << c.amount;
    }
}

TEST_F(HomeMgrFlightTest, TheShippedIconsFlyOneByOneToTheCounterAndAreGoneOnArrival) {
    ASSERT_NE(AtHome(), nullptr);
    engine::GameObject* canvas = engine::GameObject::Create("FlightCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* start = engine::GameObject::Create("Start", canvas->transform());
    start->AddComponent<engine::RectTransform>();
    engine::GameObject* target = engine::GameObject::Create("Target", canvas->transform());
    target->AddComponent<engine::RectTransform>()->SetAnchoredPosition({300, 800});
    for (const char* icon : {TopBarFlight::kDiamondIcon, TopBarFlight::kGoldIcon}) {
        SCOPED_TRACE(icon);
        for (int amount : {7, 200, 201, 900}) {
            const int icons = TopBarFlight::IconCount(amount);
            int arrived = 0;
            // The callback counts into a local of this pass, so the 60 frames below must outlast
            // the flight of the last icon.
            Framework::Util::PlayGoldEffect(icon, icons, target->GetComponent<engine::RectTransform>(),
                                            start->GetComponent<engine::RectTransform>(),
                                            Framework::Callback<>([&arrived] { ++arrived; }));
            // Start and target are the canvas's two lasting children; 201 therefore gives 2 + 26 =
            // 28 at the start.
            EXPECT_EQ(static_cast<int>(canvas->transform()->children().size()), 2 + icons) << amount;
            Frames(60);
            EXPECT_EQ(arrived, icons) << amount;
            EXPECT_EQ(canvas->transform()->children().size(), 2u) << amount;
        }
    }
    EXPECT_FALSE(log.Contains("no template")) << "the icon templates ship";
}

TEST_F(HomeMgrFlightTest, AFlightCreditsTheWholeAmountAtOnceSoAQuitMidFlightLosesNothing) {
    ASSERT_NE(AtHome(), nullptr);
    const int diamonds = PlayerArchive::diamond();
    const int gold = PlayerArchive::gold();
    Home()->PlayDiamondEffect(201);
    Home()->PlayGoldEffect(600, nullptr);
    // Zero and negative amounts must change nothing: a booked -5 would leave 595 more gold instead
    // of 600.
    Home()->PlayDiamondEffect(0);
    Home()->PlayGoldEffect(-5, nullptr);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 201);
    EXPECT_EQ(PlayerArchive::gold(), gold + 600);
    Frames(5);
    // The quit, with icons still on their way.
    Restart();
    EXPECT_EQ(DiamondsOnDisk(), diamonds + 201);
    EXPECT_EQ(GoldOnDisk(), gold + 600);
}

TEST_F(HomeMgrFlightTest, AFlightRunToItsEndCreditsNothingMore) {
    ASSERT_NE(AtHome(), nullptr);
    const int diamonds = PlayerArchive::diamond();
    Home()->PlayDiamondEffect(26, glm::vec2(120, -40));
    // An icon that credited its own share on arrival would push the sum past 26 by now.
    Frames(120);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 26);
    EXPECT_EQ(DiamondsOnDisk(), diamonds + 26);
}

TEST_F(HomeMgrFlightTest, TheCollectionTakesTheCameraOverTheHouseAndGivesItBack) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(Home()->DiamondCamera.get(), nullptr) << "the shipped scene's collection pose";
    MainCamera* camera = Self()->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    const int diamonds = PlayerArchive::diamond();
    // Frames add up over the checks: no diamond at 30, one at 70, and control back by 170.
    Home()->CollectDiamond(0);
    EXPECT_FALSE(Self()->rInput->canInput);
    EXPECT_TRUE(camera->outParent) << "the camera leaves the character for the house";
    Frames(30);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds) << "the camera gets there first";
    Frames(40);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 1);
    Frames(100);
    EXPECT_TRUE(Self()->rInput->canInput);
    EXPECT_FALSE(camera->outParent);
    EXPECT_EQ(DiamondsOnDisk(), diamonds + 1);
}

} // namespace
} // namespace Zor
