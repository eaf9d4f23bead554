/*
 * Welds the hand to another character's body on contact and watches that body until it has to let
 * go. The isConnected flag links the two halves: a collision is considered only while it is clear,
 * and the physics step checks the weld only while it is set. Release returns both flags and the
 * weld to the empty state, which makes the next grab possible.
 */
#include "fighters/ragdoll/dormant/HandContact.h"

#include "fighters/ragdoll/APRController.h"
#include "game/Const.h"

#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void HandContact::Fields(engine::FieldVisitor& visitor) {
    visitor("APR_Player", APR_Player);
    visitor("Left", Left);
    visitor("hasJoint", hasJoint);
    visitor("isConnected", isConnected);
}

void HandContact::OnCollisionEnter(const engine::Collision& collision) {
    // One body is held at a time, and surfaces without a rigid body cannot be grabbed.
    if (isConnected || !collision.rigidbody || !collision.gameObject) {
        return;
    }
    if (collision.gameObject->layer() != engine::LayerMask::NameToLayer(Const::RoleLayerMask)) {
        return;
    }
    // The hand's own character is on the same layer; holding on to it would lock the ragdoll up.
    if (collision.transform->root() == transform()->root()) {
        return;
    }
    weld_ = gameObject()->AddComponent<engine::FixedJoint>();
    weld_->SetConnectedBody(collision.rigidbody);
    hasJoint = true;
    isConnected = true;
}

void HandContact::FixedUpdate() {
    if (!isConnected) {
        return;
    }
    const engine::Rigidbody* held = weld_ ? weld_->connectedBody() : nullptr;
    // A lost weld, a lost body and a body switched off through a parent all end the hold. A flag
    // loaded as set without a weld is also cleared here, on the first physics step.
    if (!held || !held->gameObject()->activeInHierarchy()) {
        Release();
    }
}

void HandContact::Release() {
    if (engine::FixedJoint* weld = weld_.get()) {
        engine::Destroy(weld);
    }
    weld_.reset();
    hasJoint = false;
    isConnected = false;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HandContact)
