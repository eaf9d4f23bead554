#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Collider;
class Collision;
} // namespace engine

namespace Zor {

// Sits on each collider of an item or bullet and hands that collider's trigger and contact events to
// its owner, which sets the three callbacks when it is made.
class ItemCollisionHolder : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& contact) override;

    // Switches the relaying on or off.
    void SetTriggerEnable(bool enable);
    // The collider on this relay's object; null when it has none.
    engine::Collider* col() const { return col_.get(); }

    // Called for every collider that enters this one's trigger.
    Framework::Callback<engine::Collider*> TriggerEnterAction;
    // Called for every collider that leaves this one's trigger.
    Framework::Callback<engine::Collider*> TriggerLeaveAction;
    // Called for every contact, with this relay and the contact.
    Framework::Callback<ItemCollisionHolder*, const engine::Collision&> CollisionEnterAction;
    // Events are relayed only while this is set.
    bool _enableTrigger = true;

private:
    // The collider on the same object, found when the relay is made.
    engine::Ref<engine::Collider> col_;
};

} // namespace Zor
