/*
 * Relays one collider's physics events to the callbacks its owner has set, with _enableTrigger as
 * the gate in front of all three. Closing the gate while something is inside the trigger means its
 * exit is not reported either.
 */
#include "fighters/items/ItemCollisionHolder.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Zor {

void ItemCollisionHolder::Fields(engine::FieldVisitor& visitor) {
    visitor("_enableTrigger", _enableTrigger);
}

void ItemCollisionHolder::Awake() {
    col_ = gameObject()->GetComponent<engine::Collider>();
}

void ItemCollisionHolder::OnTriggerEnter(engine::Collider* other) {
    if (_enableTrigger) {
        TriggerEnterAction(other);
    }
}

void ItemCollisionHolder::OnTriggerExit(engine::Collider* other) {
    if (_enableTrigger) {
        TriggerLeaveAction(other);
    }
}

void ItemCollisionHolder::OnCollisionEnter(const engine::Collision& contact) {
    if (_enableTrigger) {
        // The relay passes itself along, so an owner with several colliders can tell which was
        // hit.
        CollisionEnterAction(this, contact);
    }
}

void ItemCollisionHolder::SetTriggerEnable(bool enable) {
    _enableTrigger = enable;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ItemCollisionHolder)
