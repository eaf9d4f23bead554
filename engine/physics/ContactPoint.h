#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;

// One point of a contact, seen from the collider receiving the event.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the other collider toward this one.
    glm::vec3 normal{0.0f};
    // Negative while the shapes overlap.
    float separation = 0;
    // The impulse the solver applied along the normal at this point, N·s.
    float impulse = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace engine
