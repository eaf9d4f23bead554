/*
 * Runs the ball purchase from the touch that opens the screen to its effect on diamonds, balls,
 * the court's board and the ball itself. OpenByTouch brings the tests to one starting state: no
 * balls, a set number of diamonds, the screen open and the ball pushed from its start. They then
 * tap the diamond or the advertisement button and compare the archive and the screen. Twenty balls
 * cost 20 diamonds, and a watched advertisement gives 40.
 */
#include "tests/game/home/BasketballFixture.h"

#include "framework/util/StringHelper.h"
#include "screens/LanguageHelper.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

class BasketballPurchaseTest : public BasketballFixture {
protected:
    // With no balls left and that many diamonds, the character walks into the ball: the screen opens
    // and the ball is knocked a little way off.
    void OpenByTouch(int diamonds) {
        HomeWithCourt(0);
        SetDiamonds(diamonds);
        // The ball count must already be zero here, because with balls in stock the same touch
        // picks the ball up and opens no screen.
        WalkIntoBall();
        ASSERT_NE(View(kScreen), nullptr) << "the touch opened no purchase screen";
        DismissAds();
        // Steps off the ball, so that it can return to its start and rest there without being
        // touched again.
        StandAt(glm::vec3(4, 0, -6), 5);
    }
    // A grey button is recognised by a material set on its Image. A missing button counts as not
    // grey.
    bool ConfirmGrey() const {
        const engine::GameObject* confirm = Child(kScreen, "Bottom/Finish/Confirm");
        return confirm && confirm->GetComponent<engine::Image>()->material != nullptr;
    }
    std::string BallsLeftBoard() const {
        engine::Transform* at = court->transform()->Find("Court/UIBasetballLeft/Text");
        return at ? at->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
    static std::string BallsLeft(int cnt) {
        return Framework::StringHelper::Format(LanguageHelper::GetText("LeftBasketBall"), cnt);
    }
    // Both position and speed are compared, since a ball merely rolling past its start is not at
    // rest.
    bool BallBackAtRest() const {
        return glm::distance(ball->transform()->position(), ballStart) < 0.05f &&
               glm::length(ball->rg()->velocity()) < 0.05f;
    }
    static bool InputOn() { return Self()->rInput->canInput; }
};

TEST_F(BasketballPurchaseTest, TwentyDiamondsExactlyBuyTwentyBallsAndPutTheBallBack) {
    OpenByTouch(20);
    EXPECT_FALSE(ConfirmGrey());
    EXPECT_FALSE(InputOn()) << "the character stands still while the screen is up";
    Tap(Child(kScreen, "Bottom/Finish/Confirm"));
    EXPECT_TRUE(BallBackAtRest()) << "the ball goes back to its start at rest";
    Frames(2);
    EXPECT_EQ(PlayerArchive::diamond(), 0);
    EXPECT_EQ(PlayerArchive::ballCnt(), 20);
    EXPECT_EQ(DiamondsOnDisk(), 0);
    EXPECT_EQ(View(kScreen), nullptr);
    EXPECT_EQ(BallsLeftBoard(), BallsLeft(20));
    EXPECT_TRUE(InputOn());
}

TEST_F(BasketballPurchaseTest, NineteenDiamondsGreyTheConfirmAndBuyNothing) {
    // One diamond short of the price of 20, the nearest amount that must be refused.
    OpenByTouch(19);
    EXPECT_TRUE(ConfirmGrey());
    Tap(Child(kScreen, "Bottom/Finish/Confirm"));
    Frames(2);
    EXPECT_EQ(PlayerArchive::diamond(), 19);
    EXPECT_EQ(PlayerArchive::ballCnt(), 0);
    EXPECT_NE(View(kScreen), nullptr) << "a shortage keeps the screen open";
}

TEST_F(BasketballPurchaseTest, AWatchedAdvertisementGivesFortyBallsForNothing) {
    OpenByTouch(5);
    Tap(Child(kScreen, "Bottom/Finish/Ads"));
    AnswerRewardedVideo(true);
    EXPECT_TRUE(log.Contains("Ads play Result True"));
    EXPECT_EQ(PlayerArchive::ballCnt(), 40);
    EXPECT_EQ(PlayerArchive::diamond(), 5);
    EXPECT_EQ(View(kScreen), nullptr);
    EXPECT_EQ(BallsLeftBoard(), BallsLeft(40));
    EXPECT_TRUE(BallBackAtRest());
}

TEST_F(BasketballPurchaseTest, ASkippedAdvertisementGrantsNothingAndKeepsTheScreen) {
    OpenByTouch(5);
    Tap(Child(kScreen, "Bottom/Finish/Ads"));
    AnswerRewardedVideo(false);
    EXPECT_TRUE(log.Contains("Ads play Result False"));
    EXPECT_EQ(PlayerArchive::ballCnt(), 0);
    EXPECT_NE(View(kScreen), nullptr);
}

TEST_F(BasketballPurchaseTest, BoughtBallsLetTheNextTouchPickTheBallUp) {
    OpenByTouch(20);
    Tap(Child(kScreen, "Bottom/Finish/Confirm"));
    // The purchase has put the ball back and left 20 in stock, so the next touch holds the ball
    // where the one in OpenByTouch opened the screen.
    Frames(5);
    WalkIntoBall();
    EXPECT_TRUE(ball->holding());
    EXPECT_EQ(View(kScreen), nullptr);
}

} // namespace

} // namespace Zor
