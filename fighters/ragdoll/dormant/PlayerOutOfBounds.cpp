/*
 * Looks up the main camera once on waking and exposes its settings to the field visitor. The
 * camera, checkedTrigger and storedVelocity are not visited, so they hold run-time state only.
 */
#include "fighters/ragdoll/dormant/PlayerOutOfBounds.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void PlayerOutOfBounds::Fields(engine::FieldVisitor& visitor) {
    visitor("APR_Player", APR_Player);
    visitor("APR_Root", APR_Root);
    visitor("resetPoint", resetPoint);
    visitor("instantCameraUpdate", instantCameraUpdate);
    visitor("PlayerPhysics", PlayerPhysics);
}

void PlayerOutOfBounds::Awake() {
    cam = engine::Camera::main();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PlayerOutOfBounds)
