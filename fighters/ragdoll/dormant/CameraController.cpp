/*
 * Steers the main camera around or behind a followed transform. Mouse movement is gathered into
 * angles every frame, while the camera itself moves only in the physics step, using the latest
 * angles. Both modes ease the position by the same fraction; orbit mode then faces the target at
 * once, whereas the fixed-offset mode eases its turn as well. Without a target or a camera the
 * physics step does nothing.
 */
#include "fighters/ragdoll/dormant/CameraController.h"

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};

// The rotation whose forward looks from one point at another; none for two equal points.
glm::quat LookFromTo(const glm::vec3& from, const glm::vec3& to, const glm::quat& none) {
    const glm::vec3 direction = to - from;
    // Two coinciding points give no direction, and normalising a zero vector would divide by zero,
    // so the caller's fallback rotation is kept.
    if (glm::length(direction) < 1e-6f) {
        return none;
    }
    return glm::quatLookAtLH(glm::normalize(direction), kUp);
}

} // namespace

void CameraController::Fields(engine::FieldVisitor& visitor) {
    visitor("APRRoot", APRRoot);
    visitor("distance", distance);
    visitor("smoothness", smoothness);
    visitor("rotateCamera", rotateCamera);
    visitor("rotateSpeed", rotateSpeed);
    visitor("minAngle", minAngle);
    visitor("maxAngle", maxAngle);
    visitor("cam", cam);
}

void CameraController::Start() {
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    engine::Cursor::SetVisible(false);
    cam = engine::Camera::main();
    if (!cam) {
        engine::Log::Error("CameraController on " + gameObject()->name + ": the scene has no main camera");
        return;
    }
    offset = cam->transform()->position();
}

void CameraController::Update() {
    currentX += engine::Input::GetAxis("Mouse X") * rotateSpeed;
    currentY += engine::Input::GetAxis("Mouse Y") * rotateSpeed;
    // The angle starts at 0, outside the default limits of -45 to -10, so the first update brings
    // it to -10 at the latest. The clamp needs minAngle to be no greater than maxAngle.
    currentY = std::clamp(currentY, minAngle, maxAngle);
}

void CameraController::FixedUpdate() {
    engine::Transform* target = APRRoot.get();
    engine::Camera* camera = cam.get();
    if (!target || !camera) {
        return;
    }
    engine::Transform* camTransform = camera->transform();
    const glm::vec3 targetPos = target->position();
    const glm::vec3 camPos = camTransform->position();
    if (rotateCamera) {
        dir = glm::vec3(0, 0, -distance);
        // The sign is flipped so that negative angles raise the camera: with currentY at -30,
        // currentX at 0 and distance 10, the arm (0, 0, -10) turns into about (0, 5, -8.66).
        rotation = engine::Transform::Euler({-currentY, currentX, 0});
        // Each step closes a fixed share of the remaining gap. At 0.15, 85% is left after one step
        // and about 20% after ten, so the pace depends on the physics step rate.
        camTransform->SetPosition(glm::mix(camPos, targetPos + rotation * dir, smoothness));
        camTransform->LookAt(targetPos);
        return;
    }
    const glm::vec3 placed = glm::mix(camPos, targetPos + offset, smoothness);
    camTransform->SetPosition(placed);
    const glm::quat current = camTransform->rotation();
    // The look direction starts from the position just placed, not from the old one. If the camera
    // sits on the target, the current rotation is passed as fallback and the turn leaves it
    // unchanged.
    camTransform->SetRotation(glm::slerp(current, LookFromTo(placed, targetPos, current), smoothness));
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CameraController)
