#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace engine {
class GameObject;
} // namespace engine

namespace Zor {

// The rule manager's plug-in on the home island: the coin-round entry and the flight up to it.
class GRHomePlus : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    void Init() {}
    // Shows or hides the coin-round entry by the coin-round meter.
    void ShowBounsCoin();
    void AfterCalReward();
    // The user stood in the coin-round trigger: the launch.
    void StartToBonusCoin();
    void OnFixedUpdate();

    // The coin-round entry shown on the home island.
    engine::Ref<engine::GameObject> toBattleCoinObj;
    // Seconds from the launch to the coin round's load.
    float toBonusCoinTimer = 4.5f;
    // Seconds of upward push.
    float addForceTimer = 3;
    // Upward impulse per physics step.
    int flyingForce = 20;
    // The push is running.
    bool addForce = false;

private:
    void SetBonusCoinActive();
    void StopAddForce();
    void ToBonusCoin();

    int32_t toBonusCoinCDIdx_ = -1;
    int32_t addForceCDIdx_ = -1;
};

} // namespace Zor
