#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace Zor {

// A trigger volume meant to catch a ragdoll that left the play area; it only takes the main camera,
// and whatever enters it passes unhindered.
class PlayerOutOfBounds : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    // The ragdoll and its root object to put back.
    engine::Ref<engine::GameObject> APR_Player;
    engine::Ref<engine::GameObject> APR_Root;
    // Where a caught ragdoll would go.
    engine::Ref<engine::Transform> resetPoint;
    // The camera would jump along with a caught ragdoll.
    bool instantCameraUpdate = false;
    // The scene's main camera.
    engine::Ref<engine::Camera> cam;
    // A ragdoll is being put back.
    bool checkedTrigger = false;
    // The ragdoll's bodies, and the velocity they had.
    std::vector<engine::Ref<engine::Rigidbody>> PlayerPhysics;
    glm::vec3 storedVelocity{0};
};

} // namespace Zor
