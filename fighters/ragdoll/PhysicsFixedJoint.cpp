/*
 * Keeps an object at a world-axis offset from its target by writing its position again each
 * physics step while locked. The offset is measured on waking and whenever a new target is set, so
 * both objects must already stand where they belong at those moments.
 */
#include "fighters/ragdoll/PhysicsFixedJoint.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void PhysicsFixedJoint::Fields(engine::FieldVisitor& visitor) {
    visitor("fixedJoint", fixedJoint);
    visitor("lockPos", lockPos);
}

void PhysicsFixedJoint::Awake() {
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    MeasureOffset();
}

void PhysicsFixedJoint::FixedUpdate() {
    if (engine::GameObject* target = fixedJoint.get(); target && lockPos) {
        // The target's rotation plays no part: with a measured offset of 3 along x, a target
        // moving to x = 4 puts the object at x = 7.
        transform()->SetPosition(target->transform()->position() + offset);
    }
}

void PhysicsFixedJoint::SetLock(bool lock) {
    lockPos = lock;
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetIsKinematic(lock);
    }
}

void PhysicsFixedJoint::SetTargetJoint(engine::GameObject* target) {
    if (target) {
        fixedJoint = target;
        MeasureOffset();
    }
}

void PhysicsFixedJoint::MeasureOffset() {
    if (engine::GameObject* target = fixedJoint.get()) {
        offset = transform()->position() - target->transform()->position();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PhysicsFixedJoint)
