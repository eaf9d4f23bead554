#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
}

namespace Zor {

class Rider;

// The trigger on a mount that starts a ride when a character's pick-up collider touches it.
class RiderCollider : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The mount on the root object of the collider.
    engine::Ref<Rider> rider;
};

} // namespace Zor
