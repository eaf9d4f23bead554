/*
 * Turns a trigger contact into a ride attempt. It checks that the mount is free and that the other
 * collider is on the pick-up layer, then leaves the character's own conditions to RoleRider's
 * TryStartRide.
 */
#include "fighters/riding/RiderCollider.h"

#include "fighters/riding/Rider.h"
#include "fighters/riding/RoleRider.h"
#include "game/Const.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Zor {

void RiderCollider::Awake() {
    // The collider may sit deep in the mount's hierarchy, so the mount is looked up on the root.
    // If none is found, the error is logged once and later contacts are ignored.
    rider = transform()->root()->gameObject()->GetComponent<Rider>();
    if (!rider) {
        engine::Log::Error("RiderCollider " + gameObject()->name + ": no Rider on its root object");
    }
}

void RiderCollider::OnTriggerEnter(engine::Collider* other) {
    Rider* mount = rider.get();
    if (!mount || !other || !mount->CanRide()) {
        return;
    }
    if (other->gameObject()->layer() != engine::LayerMask::NameToLayer(Const::RolePickMask)) {
        return;
    }
    const Role* role = other->transform()->root()->gameObject()->GetComponent<Role>();
    // A mount's own pick-up ring lies inside its trigger.
    if (role && role != mount && role->rRider) {
        role->rRider->TryStartRide(mount);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RiderCollider)
