#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Zor {

// A mouse-steered follow camera for a ragdoll: the mouse turns the main camera around the followed
// transform (orbit mode), or the camera keeps its starting offset and turns to watch it.
class CameraController : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Locks and hides the pointer, takes the main camera and its position as the fixed offset.
    void Start() override;
    // The mouse axes turn the orbit angles.
    void Update() override;
    // Moves the camera toward its place around the followed transform.
    void FixedUpdate() override;

    // The transform followed.
    engine::Ref<engine::Transform> APRRoot;
    // Orbit radius.
    float distance = 10;
    // Fraction of the way the camera closes each physics step.
    float smoothness = 0.15f;
    // Orbit mode; when clear the camera keeps offset from the followed transform.
    bool rotateCamera = true;
    // Degrees of orbit per unit of mouse axis.
    float rotateSpeed = 5;
    // Limits of the vertical orbit angle, in degrees.
    float minAngle = -45;
    float maxAngle = -10;
    // The camera moved.
    engine::Ref<engine::Camera> cam;
    // Orbit angles in degrees: about the vertical axis, and the vertical one.
    float currentX = 0;
    float currentY = 0;
    // The orbit rotation of the last physics step.
    glm::quat rotation{1, 0, 0, 0};
    // The orbit arm before rotation.
    glm::vec3 dir{0};
    // The camera's offset from the followed transform when not orbiting.
    glm::vec3 offset{0};
};

} // namespace Zor
