#include "CoinRoundFixture.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/BonusCoinAIUtil.h"

#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

#include <functional>

namespace Zor {
namespace {

// Past the arena's edge and below the floor: where a coin pushed off the arena is judged.
const glm::vec3 kOffTheArena(14, -2, 0);
constexpr size_t kCoinKind = 0;
constexpr size_t kDiamondKind = 1;

// The user's fighter and the first opponent, landed on the coin arena of a running round whose spouts
// were stopped at the start, so the coins in play are only those a test puts there; the other
// opponents stand still.
class CoinRoundCreditTest : public CoinRoundFixture {
protected:
    void SetUp() override {
        CoinRoundFixture::SetUp();
        // The spouts' schedules go live in the countdowns' next pass; only a live one can be stopped.
        Frames(1);
        plus->StopGenerCoin(false);
        ASSERT_EQ(plus->totalCoinCount(), 0) << "a spout threw right at the start";
        const std::vector<Role*> opponents = Opponents();
        ASSERT_FALSE(opponents.empty()) << "the spawning manager made no opponent";
        rival = opponents.front();
        // The other opponents' AI would walk to the test's coins and shove them too; only the two
        // fighters the tests name take part.
        for (Role* other : opponents) {
            if (other != rival && other->rAI) {
                other->rAI->ClearThinkData();
            }
        }
        ASSERT_TRUE(Land(Fighters()));
        ASSERT_TRUE(user->rBonusCoin && rival->rBonusCoin);
        ASSERT_TRUE(user->rBonusCoin->coinPusherPlus) << "the user's coin pusher has no CoinPusherPlus";
        ASSERT_TRUE(rival->rBonusCoin->coinPusherPlus);
        ASSERT_EQ(plus->generCoinDatasList.size(), 2u);
    }
    void TearDown() override {
        EXPECT_EQ(battleEnds, 0) << "the round's clock ran out before the test was done";
        CoinRoundFixture::TearDown();
    }
    static const PlayerBonusCoinHandler& Tally(const Role* role) { return *role->GetPlayer()->pBonusCoin; }
    // Keeps the coin in the character's pusher box for that many seconds; calls each after every frame.
    void HoldInBox(BonusPushObj* coin, const Role* role, float seconds,
                   const std::function<void()>& each = {}) {
        const float until = engine::Time::time() + seconds;
        while (engine::Time::time() < until) {
            MoveCoin(coin, role->rBonusCoin->coinPusherPlus->GetPushingCenter());
            Frames(1);
            if (each) {
                each();
            }
        }
    }
    // The game times at which the character marked the coin during that many seconds in its box.
    std::vector<float> MarkTimes(BonusPushObj* coin, const Role* role, float seconds) {
        std::vector<float> times;
        coin->lastHitRole = nullptr;
        HoldInBox(coin, role, seconds, [&] {
            if (coin->lastHitRole.get() == role) {
                times.push_back(engine::Time::time());
                coin->lastHitRole = nullptr;
            }
        });
        return times;
    }

    Role* rival = nullptr;
};

TEST_F(CoinRoundCreditTest, ACoinOrDiamondPushedOffPaysItsLastPusherOnceEvenWhenPushedAgain) {
    struct Case {
        size_t kind;
        bool byUser;
        int userCoins, userDiamonds, rivalCoins, rivalDiamonds, coinEvents, diamondEvents;
    };
    const Case cases[] = {
        {kCoinKind, true, 1, 0, 0, 0, 1, 0},
        {kDiamondKind, true, 1, 1, 0, 0, 1, 1},
        {kCoinKind, false, 1, 1, 1, 0, 1, 1},
        {kDiamondKind, false, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Role* pusher = c.byUser ? user : rival;
        Role* other = c.byUser ? rival : user;
        BonusPushObj* coin = PutCoin(c.kind, glm::vec3(0, 0.5f, 0));
        const int inPlay = plus->canEatCoinCount();
        coin->SetHitRole(other);
        coin->SetHitRole(pusher);
        MoveCoin(coin, kOffTheArena);
        Frames(1);
        EXPECT_TRUE(coin->isOutside);
        EXPECT_EQ(plus->canEatCoinCount(), inPlay - 1);
        // Shoved again on its way down: it has already paid.
        coin->SetHitRole(other);
        Frames(20);
        EXPECT_EQ(plus->canEatCoinCount(), inPlay - 1);
        EXPECT_EQ(Tally(user).bonusCoinCount(), c.userCoins);
        EXPECT_EQ(Tally(user).bonusDiamondCount(), c.userDiamonds);
        EXPECT_EQ(Tally(rival).bonusCoinCount(), c.rivalCoins);
        EXPECT_EQ(Tally(rival).bonusDiamondCount(), c.rivalDiamonds);
        EXPECT_EQ(selfCoinEvents, c.coinEvents);
        EXPECT_EQ(selfDiamondEvents, c.diamondEvents);
    }
    // Every one fell below the death height and went back to its pool.
    ASSERT_GE(FramesUntil([this] { return plus->battleCoinsDic.empty(); }), 0);
    EXPECT_EQ(plus->canEatCoinCount(), 0);
}

TEST_F(CoinRoundCreditTest, ACoinNobodyPushedPaysNobody) {
    BonusPushObj* coin = PutCoin(kCoinKind, glm::vec3(0, 0.5f, 0));
    MoveCoin(coin, kOffTheArena);
    Frames(1);
    EXPECT_TRUE(coin->isOutside);
    EXPECT_EQ(plus->canEatCoinCount(), 0);
    EXPECT_EQ(Tally(user).bonusCoinCount() + Tally(rival).bonusCoinCount(), 0);
    EXPECT_EQ(selfCoinEvents, 0);
}

TEST_F(CoinRoundCreditTest, TheUserMarksCoinsInItsBoxEveryHalfSecondAndOthersEverySevenTenths) {
    BonusPushObj* coin = PutCoin(kCoinKind, glm::vec3(0, 0.5f, 0));
    const std::pair<const Role*, float> checks[] = {{user, RoleBonusCoinPlus::kSelfJudgeTime},
                                                    {rival, RoleBonusCoinPlus::kOtherJudgeTime}};
    for (const auto& [role, interval] : checks) {
        const std::vector<float> times = MarkTimes(coin, role, 3);
        ASSERT_GE(times.size(), 3u);
        for (size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], interval - 1e-4f);
            EXPECT_LE(times[i] - times[i - 1], interval + kFrame + 1e-4f);
        }
    }
}

TEST_F(CoinRoundCreditTest, ACoinPushedOffBetweenTwoChecksOfItsNewPusherPaysThePreviousOne) {
    BonusPushObj* coin = PutCoin(kCoinKind, glm::vec3(0, 0.5f, 0));
    ASSERT_FALSE(MarkTimes(coin, user, 0.6f).empty());
    coin->SetHitRole(user);
    // Right after one of the opponent's checks, it gets the coin for less than its interval.
    const float lastCheck = rival->rBonusCoin->judegHitTimer;
    ASSERT_GE(FramesUntil([&] { return rival->rBonusCoin->judegHitTimer != lastCheck; }), 0);
    HoldInBox(coin, rival, RoleBonusCoinPlus::kOtherJudgeTime - 0.2f);
    EXPECT_EQ(coin->lastHitRole.get(), user);
    MoveCoin(coin, kOffTheArena);
    Frames(1);
    EXPECT_EQ(Tally(user).bonusCoinCount(), 1);
    EXPECT_EQ(Tally(rival).bonusCoinCount(), 0);
}

TEST_F(CoinRoundCreditTest, ACharacterWithoutAPusherMarksNothing) {
    rival->rBonusCoin->coinPusherPlus = nullptr;
    // Where a missing pusher's box would be centred.
    BonusPushObj* coin = PutCoin(kCoinKind, glm::vec3(0, 0.2f, 0));
    int handled = 0;
    const Framework::Callback<BonusPushObj*> count([&handled](BonusPushObj*) { ++handled; });
    for (int i = 0; i < 90; ++i) {
        MoveCoin(coin, glm::vec3(0, 0.2f, 0));
        BonusCoinAIUtil::HandleRolePushCoins(rival, count);
        Frames(1);
    }
    EXPECT_EQ(handled, 0);
    EXPECT_NE(coin->lastHitRole.get(), rival);
}

TEST_F(CoinRoundCreditTest, ThePushingBoxFindsTheCoinsInsideItTurnedWithThePusher) {
    const CoinPusherPlus& pusher = *user->rBonusCoin->coinPusherPlus;
    const glm::vec3 half = pusher.GetPushingExtends() / 2.0f;
    ASSERT_GT(half.x * half.y * half.z, 0) << "the pusher box has no size";
    struct Place {
        glm::vec3 local;
        bool outside;
        bool found;
    };
    const Place places[] = {
        {{0, 0, 0}, false, true},
        {{half.x - 0.3f, 0, 0}, false, true},
        {{-(half.x - 0.3f), 0, half.z - 0.3f}, false, true},
        {{half.x + 0.6f, 0, 0}, false, false},
        {{0, 0, half.z + 0.6f}, false, false},
        {{0, 0, 0}, true, false},
    };
    std::vector<BonusPushObj*> coins;
    for (const Place& place : places) {
        coins.push_back(PutCoin(kCoinKind, glm::vec3(0, 0.5f, 0)));
        coins.back()->isOutside = place.outside;
    }
    Frames(1);
    for (size_t i = 0; i < coins.size(); ++i) {
        MoveCoin(coins[i], pusher.GetPushingCenter() + pusher.GetPushingRotation() * places[i].local);
    }
    std::vector<BonusPushObj*> found;
    BonusCoinAIUtil::HandleRolePushCoins(
        user, Framework::Callback<BonusPushObj*>([&found](BonusPushObj* coin) { found.push_back(coin); }));
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(std::count(found.begin(), found.end(), coins[i]), places[i].found ? 1 : 0) << "place " << i;
    }
}

TEST_F(CoinRoundCreditTest, ACoinThatLeavesWithoutBeingJudgedOffTheArenaNoLongerCountsAsInPlay) {
    // One falls through the floor inside the edge, one's object goes with its scene.
    BonusPushObj* sunk = PutCoin(kCoinKind, glm::vec3(0, 0.5f, 0));
    BonusPushObj* lost = PutCoin(kDiamondKind, glm::vec3(2, 0.5f, 0));
    ASSERT_EQ(plus->canEatCoinCount(), 2);
    sunk->SetHitRole(user);
    MoveCoin(sunk, glm::vec3(0, -7, 0));
    engine::Runtime::Get().DestroyNow(lost->gameObject());
    Frames(1);
    EXPECT_TRUE(plus->battleCoinsDic.empty());
    EXPECT_EQ(plus->canEatCoinCount(), 0);
    EXPECT_FALSE(sunk->isOutside);
    EXPECT_EQ(Tally(user).bonusCoinCount(), 0) << "a coin that never left the arena pays nothing";
    EXPECT_TRUE(plus->CanGenerCoin());
}

} // namespace
} // namespace Zor
