#pragma once

#include <cmath>
#include <cstddef>
#include <glm/vec3.hpp>

namespace bench {

// Each fighter walks a circle of about 1.5 m: at the template's 10 m a second, 6.7 radians a second
// keeps it on the platform.
inline constexpr float kCirclingTurnRate = 6.7f;

// The move direction of a circling fighter at that step: every fighter turns a little each step, and
// alternate fighters circle the other way round.
inline glm::vec3 CirclingDirection(std::size_t fighter, int step, float fixedStep) {
    const float angle = kCirclingTurnRate * fixedStep * static_cast<float>(step);
    const float sign = fighter % 2 == 0 ? 1.0f : -1.0f;
    return {std::cos(angle), 0, sign * std::sin(angle)};
}

} // namespace bench
