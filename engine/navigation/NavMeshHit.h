#pragma once

#include <glm/glm.hpp>

namespace engine {

// The answer of a nearest-point query.
struct NavMeshHit {
    // The point on the mesh, or the queried point when nothing was found.
    glm::vec3 position{0.0f};
    // From the queried point to `position` (m); infinity when nothing was found.
    float distance = 0.0f;
    bool hit = false;
};

} // namespace engine
