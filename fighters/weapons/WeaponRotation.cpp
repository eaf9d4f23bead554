/*
 * Spins the object in place, scaled by frame time: at speed 10, a frame of 0.02 seconds turns it
 * by 0.2 degrees.
 */
#include "fighters/weapons/WeaponRotation.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void WeaponRotation::Fields(engine::FieldVisitor& visitor) {
    visitor("speed", speed);
}

void WeaponRotation::Update() {
    engine::Transform* own = transform();
    own->RotateAround(own->position(), glm::vec3(0, 1, 0), speed * engine::Time::deltaTime());
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponRotation)
