#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class FixedJoint;
}

namespace Zor {

class APRController;

// A grabbing hand: the first time it touches another character's body it welds itself to that body
// with a fixed joint, and holds on until the body is gone.
class HandContact : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Lets go once the held body is destroyed or switched off, so the hand can take hold again.
    void FixedUpdate() override;

    // Takes the weld off; nothing when the hand holds nothing.
    void Release();

    // The ragdoll the hand belongs to.
    engine::Ref<APRController> APR_Player;
    // This is the left hand.
    bool Left = false;
    // The weld joint exists.
    bool hasJoint = false;
    // The hand holds a body.
    bool isConnected = false;

private:
    // The weld on the hand's own object while it holds a body.
    engine::Ref<engine::FixedJoint> weld_;
};

} // namespace Zor
