#pragma once

#include "fighters/weapons/ETriggerType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace Zor {

// A stand zone of the home island: stepping in while steering (a finger on the screen, or the desktop's
// move keys) starts the filling ring, which acts by the zone's type once full; a Home zone instead hides
// the super-skill offer while the user stands in it. Stepping out abandons the ring.
class CommonTrigger : public engine::Behaviour {
public:
    // The press states a Reset zone's animator plays as the user steps on and off it.
    static constexpr const char* kDownState = "down";
    static constexpr const char* kUpState = "up";

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Acts once for the entry being handled.
    void DoTrigger();

    bool entered() const { return _enter; }
    float stayTime() const { return _stayTime; }

    ETriggerType triggerType = ETriggerType::None;
    // Seconds the ring takes to fill.
    float totalTime = 1;

private:
    void PlayState(const char* state) const;

    // The first animator among its children; a Reset zone plays its press states on it.
    engine::Ref<engine::Animator> _animator;
    // Seconds since entering.
    float _stayTime = 0;
    // Entered and not yet handled.
    bool _enter = false;
};

} // namespace Zor
