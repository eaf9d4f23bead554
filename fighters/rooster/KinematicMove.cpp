/*
 * Walks a body by setting its velocity and turns it on every step, moving or not. The caller keeps
 * curInput between steps, so a body standing still goes on turning by its last direction.
 */
#include "fighters/rooster/KinematicMove.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

namespace Zor {

void KinematicMove::Hold(engine::Rigidbody& body) {
    body.SetVelocity(glm::vec3(0));
}

bool KinematicMove::Step(engine::Rigidbody& body, float inputX, float inputZ, bool inputZero, float speed,
                         glm::vec3& curInput) {
    bool moving = false;
    if (inputZero) {
        Hold(body);
    } else {
        // The offset is not normalised, so its length scales the pace: (3, 4) at speed 2 gives
        // (-8, 0, 6), 10 units a second.
        curInput = glm::vec3(-inputZ, 0, inputX);
        moving = true;
        body.SetVelocity(curInput * speed);
    }
    engine::Transform* transform = body.transform();
    const glm::vec3 position = transform->position();
    transform->LookAt(glm::mix(position + transform->forward(), position - curInput, 0.5f), transform->up());
    return moving;
}

} // namespace Zor
