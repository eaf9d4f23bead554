/*
 * Keeps a collider's registration with the physics world in step with its enabled state, and tells
 * the world when its shape or trigger role changes.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/serial/Fields.h"

namespace engine {

// Covers a collider destroyed while still registered, so the world keeps no pointer to it.
Collider::~Collider() {
    if (registered_) {
        PhysicsWorld::Get().Unregister(*this);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger != isTrigger_) {
        isTrigger_ = trigger;
        if (registered_) {
            PhysicsWorld::Get().MarkDirty();
        }
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return registered_ && attached_ ? body_ : nullptr;
}

void Collider::ShapeChanged() {
    // Set even while unregistered, so the stale shape is still known when the collider joins the
    // world.
    shapeDirty_ = true;
    if (registered_) {
        PhysicsWorld::Get().MarkDirty();
    }
}

void Collider::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Unregister(*this);
}

} // namespace engine
