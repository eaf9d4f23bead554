#include "CoinRoundFixture.h"

#include "game/coinround/GenerCoinObj.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Zor {
namespace {

class CoinRoundClockTest : public CoinRoundFixture {
protected:
    bool AnySpoutScheduled() const {
        return std::any_of(
            plus->coinGenerPointsList.begin(), plus->coinGenerPointsList.end(),
            [](const engine::Ref<GenerCoinObj>& spout) { return spout->generCoinCountdownIdx != -1; });
    }
};

TEST_F(CoinRoundClockTest, TheClockReportsEveryWholeSecondAndEndsTheRoundOnceAtZero) {
    ASSERT_FALSE(plus->coinGenerPointsList.empty());
    RunTo(19.9f);
    ASSERT_EQ(battleEnds, 0);
    const std::vector<BonusPushObj*> onArena = CoinsInPlay();
    ASSERT_FALSE(onArena.empty()) << "the spouts threw nothing";
    // Just past the end, before the floor has let the user fall.
    RunTo(20 + 3 * kFrame);

    ASSERT_EQ(secondsLeft.size(), 20u);
    for (size_t i = 0; i < secondsLeft.size(); ++i) {
        const int whole = 19 - static_cast<int>(i);
        EXPECT_EQ(static_cast<int>(std::trunc(secondsLeft[i])), whole) << "report " << i;
        // Each report comes in the frame in which that whole second begins.
        EXPECT_NEAR(secondTimes[i] - start, 20.0f - static_cast<float>(whole + 1), 2 * kFrame)
            << "report " << i;
    }
    EXPECT_EQ(battleEnds, 1);
    EXPECT_NEAR(battleEndTime - start, 20, 2 * kFrame);
    EXPECT_GE(battleEndTime, secondTimes.back());
    EXPECT_TRUE(plus->battleEnd);
    EXPECT_TRUE(plus->battleCoinsDic.empty());
    // A coin the computer fighters pushed off at the last moment falls on until its death height.
    for (const BonusPushObj* coin : onArena) {
        EXPECT_TRUE(coin->isOutside || !coin->gameObject()->activeSelf()) << "a coin on the arena outlived the round";
    }
    EXPECT_FALSE(AnySpoutScheduled());
    EXPECT_FALSE(plus->CanGenerCoin());
    // Nothing more is reported until the user has fallen through the floor and the game goes home.
    ASSERT_GE(UntilStarted(GameType::Home), 0) << "the user never fell after the round";
    EXPECT_EQ(secondsLeft.size(), 20u);
    EXPECT_EQ(battleEnds, 1);
}

TEST_F(CoinRoundClockTest, TheAirWallGoesFifteenSecondsAfterTheStart) {
    engine::GameObject* wall = plus->airwall.get();
    ASSERT_NE(wall, nullptr);
    RunTo(14.9f);
    EXPECT_TRUE(wall->activeSelf());
    RunTo(15.05f);
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_EQ(battleEnds, 0) << "the wall goes 5 s before the end";
}

TEST_F(CoinRoundClockTest, AFullArenaStopsEverySpoutAndTheyStartAgainFiveSecondsLater) {
    // The air wall keeps every coin on the arena, so the spouts fill it.
    ASSERT_GE(FramesUntil([this] { return plus->canEatCoinCount() >= plus->maxCoinCount; }), 0);
    const float full = Since();
    ASSERT_LT(full, 14.0f) << "the scene's spouts fill the arena well before the end";
    // The next tick of any spout finds the arena full and stops them all.
    ASSERT_GE(FramesUntil([this] { return !AnySpoutScheduled(); }), 0);
    const float stopped = Since();
    EXPECT_LE(stopped - full, plus->coinGenerPointsList.front()->interval + kFrame);
    EXPECT_NE(plus->restartGenerCoinCDIdx, -1);
    const int thrown = plus->totalCoinCount();
    // Counted on the arena: the computer fighters may have shoved a coin over the air wall.
    EXPECT_LT(plus->canEatCoinCount(), plus->maxCoinCount + plus->coinGenerPointsList.front()->singleGenerCount)
        << "a tick overshoots by less than one throw";
    // Room for more while the spouts rest: coins that fall through the floor leave play.
    for (BonusPushObj* coin : CoinsInPlay()) {
        if (plus->canEatCoinCount() <= plus->maxCoinCount - 20) {
            break;
        }
        MoveCoin(coin, glm::vec3(0, -20, 0));
    }
    RunTo(stopped + plus->generCoinStopCD - 0.1f);
    EXPECT_EQ(plus->totalCoinCount(), thrown) << "a spout threw while resting";
    EXPECT_FALSE(AnySpoutScheduled());
    RunTo(stopped + plus->generCoinStopCD + 2 * kFrame);
    EXPECT_TRUE(AnySpoutScheduled()) << "the spouts did not start again";
    // A fresh schedule: the first throw comes one interval after the restart.
    EXPECT_EQ(plus->totalCoinCount(), thrown);
    RunTo(stopped + plus->generCoinStopCD + plus->coinGenerPointsList.front()->interval + 3 * kFrame);
    EXPECT_GT(plus->totalCoinCount(), thrown);
}

} // namespace
} // namespace Zor
