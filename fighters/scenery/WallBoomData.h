#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Zor {

class Role;

// One blow on a wall piece.
struct WallBoomData {
    // Strength along the blow, lifted by the wall's upForceOffset.
    float dirForce = 0;
    // Strength outward from the wall's centre, on a piece's first impulse only.
    float outerForce = 0;
    // From where the blow came to the piece.
    glm::vec3 hitDir{0};
    // The attacker; null when the blow names none.
    engine::Ref<Role> origin;
};

} // namespace Zor
