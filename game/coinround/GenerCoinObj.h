#pragma once

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}

namespace Zor {

// A coin spout of the coin round: while the round lets it, every interval it throws a handful of
// coins of drawn kinds from its positions, each with a push in a random flat direction.
class GenerCoinObj : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;

    // Starts a fresh schedule: a tick every interval for the whole time; nothing without both.
    void StartGenerCoin();
    // Ends the schedule.
    void StopGenerCoin();
    // One throw: stops every spout when the round is full, else throws singleGenerCount coins.
    void GenerCoin(const std::any& param);

    // Seconds the schedule lasts.
    float totalGenerTime = 0;
    // Seconds between two throws.
    float interval = 0;
    // Coins per throw.
    int32_t singleGenerCount = 1;
    // Where a coin may appear; one is drawn per coin.
    std::vector<engine::Ref<engine::Transform>> generPos;
    // The strength of a coin's spawn push.
    float forceValue = 0;
    // The spawn push's factor per physics step.
    float forceInterpol = 0;
    // The schedule's countdown; -1 when none runs.
    int32_t generCoinCountdownIdx = -1;
    // GenerCoin bound to this spout, so no tick outlives it.
    Framework::CountdownCallback GenerCoinAction =
        Framework::CountdownCallback::Bind<&GenerCoinObj::GenerCoin>(this);

private:
    void RemoveCountdown();
    // One coin of a drawn kind placed at a drawn position and put in play; nothing when the pool
    // gives none.
    void GenerOne();
};

} // namespace Zor
