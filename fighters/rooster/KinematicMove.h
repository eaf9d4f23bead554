#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}

namespace Zor {

// The screen-offset walk shared by the rooster's mover and the character mover: a body that walks
// along the input offset at a fixed speed and faces half-way between its forward and away from it.
struct KinematicMove {
    // Stands the body still: zero velocity.
    static void Hold(engine::Rigidbody& body);
    // One step for the input offset: stands still for zero input, else remembers the offset in
    // curInput as the world direction (-inputZ, 0, inputX) and walks along it at speed; then turns.
    // Returns whether the body moves.
    static bool Step(engine::Rigidbody& body, float inputX, float inputZ, bool inputZero, float speed,
                     glm::vec3& curInput);
};

} // namespace Zor
