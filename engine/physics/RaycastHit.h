#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Where a ray or a cast shape met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The body's transform and object when the collider has a body, else the collider's own.
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
};

} // namespace engine
