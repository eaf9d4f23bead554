#pragma once

#include "engine/physics/ContactPoint.h"

#include <glm/glm.hpp>
#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact as one of its two colliders sees it; valid only during the callback that receives it.
class Collision {
public:
    // The other collider, its body, and the object that body is on (the collider's own without one).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;
    // The other side's velocity relative to this side's at the first contact point, before the step.
    glm::vec3 relativeVelocity{0.0f};
    // The total impulse that pushed this side apart during the step.
    glm::vec3 impulse{0.0f};
    // Empty on exit.
    std::span<const ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

} // namespace engine
