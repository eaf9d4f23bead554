#include "RoundFixture.h"

#include "framework/events/Callback.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "game/rules/GRHomePlus.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <vector>

namespace Zor {
namespace {

// The user's pusher waits near the centre on the line through a spout, where the coins land, then
// thrusts out along that line until its root is this far from the centre (the pusher's box reaching
// past the edge while the fighter stays on), back to the waiting point and out again. The keys steer
// it to each point from wherever the coins have shoved it.
constexpr float kThrustOut = 10.0f;
constexpr float kThrustIn = 2.0f;
const glm::vec3 kThrustLine{0.70710678f, 0, 0.70710678f};
// The first thrust starts with this many seconds left on the clock, so that the pusher has brought its
// coins to the air wall when the wall goes.
constexpr float kThrustStart = 8.0f;
// Closer than this to its point on an axis, the pusher holds no key for that axis.
constexpr float kKeyDeadZone = 0.3f;
constexpr int kTraceFrames = 15;

// What one coin round looked like, from the launch at home to home again.
struct CoinRound {
    // Fighters of the round, the user's first.
    int fighters = 0;
    // The clock's whole seconds as announced, its end announcements and the user's gains announced.
    std::vector<float> clockSeconds;
    int endEvents = 0;
    int coinEvents = 0;
    int diamondEvents = 0;
    // Frames from the landing until the clock ran out, and the air wall then.
    int clockFrames = -1;
    bool airWallAtEnd = true;
    // The user's tally when the clock ran out, and whether the user was still in the round.
    int coins = 0;
    int diamonds = 0;
    bool selfInPlayAtEnd = false;
    bool floorOnBlock = false;
    // Frames from the clock's end until home started, the user's lowest root on the way, and what
    // home got.
    int homeFrames = -1;
    float selfLowest = 0;
    std::string homeScene;
    int homeCoins = -1;
    int homeDiamonds = -1;
    // The user's root and tally and the coins made so far, sampled during the round.
    std::vector<float> trace;
};

class CoinRoundTest : public RoundFixture {
protected:
    // Boots the road home after the tutorial's fight, launches the user to the coin round from there,
    // pushes coins off until the clock runs out, and runs until the user has fallen
    // home. Stops at the first step that does not come.
    static CoinRound Play() {
        CoinRound round;
        Main* main = ToHome();
        GRHomePlus* home = main && Rules() ? Rules()->homePlus.get() : nullptr;
        if (!home) {
            ADD_FAILURE() << "home has no coin-round launch";
            return round;
        }
        home->StartToBonusCoin();
        if (UntilStarted(GameType::BonusCoin) < 0 || !GRBattleCoinPlus::Current() || !main->eventMgr ||
            FramesUntil(AllLanded, kRoundFrames) < 0) {
            ADD_FAILURE() << "the coin round did not start with its fighters landed";
            return round;
        }
        round.fighters = static_cast<int>(Spawning()->mainRoles.size());
        const Framework::Callback<float> second([&round](float left) { round.clockSeconds.push_back(left); });
        const Framework::Callback<> end([&round] { ++round.endEvents; });
        const Framework::Callback<> coin([&round] { ++round.coinEvents; });
        const Framework::Callback<> diamond([&round] { ++round.diamondEvents; });
        Framework::EventMgr& events = *main->eventMgr;
        events.RegisterAction(Const::bonusCoinTimerUpdate, second);
        events.RegisterAction(Const::bonusCoinBattleEnd, end);
        events.RegisterAction(Const::selfEatBonusCoin, coin);
        events.RegisterAction(Const::selfEatBonusDiamond, diamond);
        PlayRound(round);
        events.UnRegisterAction(Const::bonusCoinTimerUpdate, second);
        events.UnRegisterAction(Const::bonusCoinBattleEnd, end);
        events.UnRegisterAction(Const::selfEatBonusCoin, coin);
        events.UnRegisterAction(Const::selfEatBonusDiamond, diamond);
        return round;
    }

    static void PlayRound(CoinRound& round) {
        GRBattleCoinPlus* plus = GRBattleCoinPlus::Current();
        Role* self = Self();
        bool outwards = false;
        round.clockFrames = FramesUntil([plus] { return plus->battleEnd; }, kRoundFrames, [&](int frame) {
            if (frame % kTraceFrames == 0) {
                Sample(round);
            }
            const glm::vec3 from = RootOf(*self) - ArenaCentre();
            const float reach = std::hypot(from.x, from.z);
            const bool waiting = round.clockSeconds.empty() || round.clockSeconds.back() > kThrustStart;
            if (waiting) {
                outwards = false;
            } else if (outwards && reach >= kThrustOut) {
                outwards = false;
            } else if (!outwards && reach <= kThrustIn) {
                outwards = true;
            }
            // Each turn aims a metre past its threshold, so that the pusher crosses it.
            const glm::vec3 to = kThrustLine * (waiting ? kThrustIn : outwards ? kThrustOut + 1 : kThrustIn - 1) - from;
            HoldKeys(std::abs(to.x) > kKeyDeadZone ? to.x : 0, std::abs(to.z) > kKeyDeadZone ? to.z : 0);
        });
        HoldKeys(0, 0);
        if (round.clockFrames < 0) {
            return;
        }
        const PlayerBonusCoinHandler* tally = MainObject()->selfBattlePlayer->pBonusCoin.get();
        round.coins = tally ? tally->bonusCoinCount() : 0;
        round.diamonds = tally ? tally->bonusDiamondCount() : 0;
        round.selfInPlayAtEnd = InPlay(*self);
        round.airWallAtEnd = plus->airwall && plus->airwall->activeSelf();
        const engine::Collider* floor = Spawning()->groundCollider.get();
        round.floorOnBlock = floor && floor->gameObject()->layer() == engine::LayerMask::NameToLayer(Const::BlockMask);
        round.homeFrames = FramesUntil(
            [] { return MainObject()->isStartGame && Main::CurGameType() == GameType::Home; }, kRoundFrames,
            [&round](int) {
                if (const Role* user = Self(); user && !MainObject()->loadingScene && MainObject()->isStartGame) {
                    round.selfLowest = std::min(round.selfLowest, RootOf(*user).y);
                }
            });
        round.homeScene = engine::SceneManager::GetActiveSceneName();
        round.homeCoins = MainObject()->bonusEatCoinCount;
        round.homeDiamonds = MainObject()->bonusEatDiamondCount;
    }

    static void Sample(CoinRound& round) {
        const glm::vec3 at = RootOf(*Self());
        const PlayerBonusCoinHandler* tally = MainObject()->selfBattlePlayer->pBonusCoin.get();
        round.trace.insert(round.trace.end(),
                           {at.x, at.y, at.z, static_cast<float>(tally ? tally->bonusCoinCount() : -1),
                            static_cast<float>(GRBattleCoinPlus::Current()->totalCoinCount())});
    }
};

TEST_F(CoinRoundTest, TheLaunchFromHomePlaysTheClockOutAndTheUserFallsHomeWithTheTally) {
    const CoinRound round = Play();
    ASSERT_GE(round.fighters, 1);
    ASSERT_GE(round.clockFrames, 0) << "the clock ran out with the user still in the round";
    EXPECT_TRUE(round.selfInPlayAtEnd) << "the pusher's route keeps the user on the arena";
    // The clock runs 20 seconds from the game's start, which came before the landing.
    EXPECT_LE(round.clockFrames, 20 * 60);
    EXPECT_EQ(round.endEvents, 1);
    ASSERT_FALSE(round.clockSeconds.empty());
    // Every whole second announced once as it begins, down to the last.
    for (std::size_t i = 0; i < round.clockSeconds.size(); ++i) {
        EXPECT_EQ(std::floor(round.clockSeconds[i]), round.clockSeconds.size() - 1 - i) << i;
    }
    EXPECT_FALSE(round.airWallAtEnd) << "the air wall went 15 seconds after the start";
    // What the thrusts earn depends on how the coins happen to pile (the coin round's own play test
    // earns by a scripted shove); every gain is announced and goes home.
    EXPECT_EQ(round.coinEvents, round.coins);
    EXPECT_EQ(round.diamondEvents, round.diamonds);
    EXPECT_TRUE(round.floorOnBlock) << "the floor gives way once the clock has run out";
    ASSERT_GE(round.homeFrames, 0) << "the user falls and the game goes home";
    EXPECT_LT(round.selfLowest, -6) << "below the coin round's death height";
    EXPECT_EQ(round.homeScene, "Home");
    EXPECT_EQ(round.homeCoins, round.coins) << "home gets the user's coins";
    EXPECT_EQ(round.homeDiamonds, round.diamonds);
}

TEST_F(CoinRoundTest, TheSameSeedPlaysTheSameCoinRound) {
    engine::Random::InitState(5);
    const CoinRound first = Play();
    Reinstall(5);
    const CoinRound second = Play();
    ASSERT_GE(first.clockFrames, 0);
    ASSERT_FALSE(first.trace.empty());
    EXPECT_EQ(first.clockFrames, second.clockFrames);
    EXPECT_EQ(first.coins, second.coins);
    EXPECT_EQ(first.diamonds, second.diamonds);
    EXPECT_EQ(first.homeFrames, second.homeFrames);
    EXPECT_EQ(first.trace, second.trace) << "the user and the tally the same at every sample";
}

} // namespace
} // namespace Zor
