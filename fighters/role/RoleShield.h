#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
} // namespace engine

namespace Zor {

class Role;

// A character's raised defence shield: a trigger bubble that shoves every character entering it whom
// its owner may hit, with effects for a fresh, a struck and a fading shield.
class RoleShield : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Takes on its owner and its life in seconds; shows the fresh effect only.
    void Init(Role* owner, float totalTime);
    // Shows the struck effect unless it already shows.
    void PlayShieldHitEft();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The owner.
    Role* role() const { return role_.get(); }

    // Effect shown while the shield is fresh.
    engine::Ref<engine::GameObject> continueShieldEft;
    // Effect shown for a while after the shield is struck.
    engine::Ref<engine::GameObject> hitShieldEft;
    // Effect shown in the shield's last part.
    engine::Ref<engine::GameObject> hideShieldEft;
    // Seconds the struck effect stays.
    float eftHitTime = 1;
    // Share of the shield's life after which the last-part effect replaces the fresh one.
    float eftHideTimeRatio = 0.6f;
    // Game time the struck effect was shown.
    float hitStartTime = 0;
    // Game time the shield object was last enabled.
    float openShieldTime = 0;
    // The shield's life in seconds.
    float eftTotalTime = 0;

private:
    static void SetEftActive(const engine::Ref<engine::GameObject>& eft, bool active);
    static bool IsEftActive(const engine::Ref<engine::GameObject>& eft);

    // The owner.
    engine::Ref<Role> role_;
};

} // namespace Zor
