#pragma once

#include "game/coinround/BattleCoinData.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zor {

class BattleCoinPoolObj;
class BonusPushObj;
class GenerCoinObj;

// The rule manager's plug-in for the coin round: the 20-second clock, the spouts and the coins in
// play, which coins left the arena (paid to their last pusher) and which fell away (back to their
// pools), and the end of the round.
class GRBattleCoinPlus : public engine::Behaviour {
public:
    ~GRBattleCoinPlus() override;

    // The plug-in of the running round, on the rule manager; null outside a coin round.
    static GRBattleCoinPlus* Current();

    void Fields(engine::FieldVisitor& visitor) override;

    // Counts reset, the kinds' pool keys and sizes worked out.
    void Init();
    // Spouts, the clock and the air wall's timer start.
    void OnGameStart();
    // The frame step: coins judged off the arena or fallen away, until the clock runs out.
    void OnUpdate();
    // The physics step: every coin's spawn push, until the clock runs out.
    void OnFixedUpdate();
    // The user's character has fallen after the round: the winnings credited and saved, the meter back
    // to 0, the winnings noted for the result screen.
    void OnGameEnd();

    // Spouts may throw: the round runs and fewer than maxCoinCount coins are on the arena.
    bool CanGenerCoin() const;
    // A kind drawn by weight; null without kinds.
    const BattleCoinData* RandomGetCoinData() const;
    // A coin a spout put in play.
    void OnGenerBattleCoin(const std::shared_ptr<BattleCoinPoolObj>& coin);
    // Every spout starts a fresh schedule.
    void StartGenerCoin(const std::any& param);
    // Every spout stops; with resume they all start again generCoinStopCD seconds later.
    void StopGenerCoin(bool resume);
    // Fills every kind's pool, a batch a frame; the round's initialisation awaits it.
    engine::Task PreloadCoins();
    // The coin leaves play and goes back to its pool.
    void OnRemoveCoin(int idx);

    int totalCoinCount() const { return totalCoinCount_; }
    int canEatCoinCount() const { return canEatCoinCount_; }

    // The most coins on the arena before the spouts pause; it also sizes the pools.
    int32_t maxCoinCount = 100;
    // Coins the preload makes per frame.
    int32_t singlePreloadCount = 10;
    // Seconds the round lasts.
    float totalBatteCD = 20;
    // Seconds the spouts pause when the arena is full.
    float generCoinStopCD = 5;
    // Seconds after the start at which the air wall goes.
    static constexpr float kAirWallTime = 15;
    // The spouts.
    std::vector<engine::Ref<GenerCoinObj>> coinGenerPointsList;
    // The coin kinds.
    std::vector<BattleCoinData> generCoinDatasList;
    // The rim that keeps coins on the arena at first; switched off kAirWallTime after the start.
    engine::Ref<engine::GameObject> airwall;
    // The kinds' priorities summed.
    int32_t totalPriority = 0;
    // The clock's countdown and the spouts' restart countdown; -1 when none runs.
    int32_t totalGameTimeCDIdx = -1;
    int32_t restartGenerCoinCDIdx = -1;
    // The coins in play by their index.
    std::map<int, std::shared_ptr<BattleCoinPoolObj>> battleCoinsDic;
    // The clock has run out.
    bool battleEnd = false;
    // Indices of the coins a frame step takes out of play once its pass is over.
    std::vector<int> tempRmeoveCoins;
    // The preload's progress: objects made for the current kind, and that kind.
    int32_t curPreloadCoinCount = 0;
    int32_t curPreloadCoinIdx = 0;
    const BattleCoinData* curPreloadCoinData = nullptr;

private:
    // The clock's per-second tick and its end.
    void OnClockSecond(float secondsLeft);
    void OnClockEnd(const std::any& param);
    void OnBattleEnd();
    engine::Task HideAirWall();
    // Below this height a coin has fallen away: the rule row's death height.
    float DeathHeight() const;
    static BonusPushObj* PushObjOf(const BattleCoinPoolObj& coin);
    void RemoveCountdown(int32_t& idx);
    void RaiseEvent(int eventId) const;

    int totalCoinCount_ = 0;
    int canEatCoinCount_ = 0;
    Framework::CountdownUpdateCallback ClockSecondAction =
        Framework::CountdownUpdateCallback::Bind<&GRBattleCoinPlus::OnClockSecond>(this);
    Framework::CountdownCallback ClockEndAction =
        Framework::CountdownCallback::Bind<&GRBattleCoinPlus::OnClockEnd>(this);
    Framework::CountdownCallback RestartGenerAction =
        Framework::CountdownCallback::Bind<&GRBattleCoinPlus::StartGenerCoin>(this);
};

} // namespace Zor
