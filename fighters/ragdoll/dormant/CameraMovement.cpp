/*
 * Orbits the world origin by an angle scaled with the frame time, so a full circle takes 360 / 75
 * = 4.8 seconds at any frame rate.
 */
#include "fighters/ragdoll/dormant/CameraMovement.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Zor {

void CameraMovement::Update() {
    transform()->RotateAround(glm::vec3(0), glm::vec3(0, 1, 0), kDegreesPerSecond * engine::Time::deltaTime());
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CameraMovement)
