#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
} // namespace engine

namespace Zor {

class SoundPlayer;

// A multiplier gate in the home coin rain: the first character body that flies through it multiplies
// what every coin taken after it counts, and the gate goes with a burst of gold.
class EatCoinMultiObj : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Looks up the characters' layer.
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The gate's effect and how long it shows, in seconds.
    static constexpr const char* kEffectPath = "Assets/ABData/Effects/texiao/Vemt/Jinbi-x2";
    static constexpr float kEffectTime = 3;

    // Factor the gate multiplies the coin multiplier by.
    float multi = 2;
    // How far below the gate's first child the effect shows, so it meets the fighter falling on.
    float yOffset = 30;
    // The gate has been passed; a passed gate ignores every later touch.
    bool hasMulti = false;
    // Played where the gate was as it is passed; may be absent.
    engine::Ref<SoundPlayer> soundPlayer;
    // Number of the physics layer of the characters' bodies, the one layer that opens the gate.
    int wallLayer = -1;

private:
    // The burst of gold where the gate was passed.
    void PlayEffect() const;
};

} // namespace Zor
