#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Zor {

class WallPathHolder;

// A hide point behind a wall, as the hide state takes and keeps it.
struct HidePointData {
    // In use by a hide state: it is walking to the point.
    bool tag = false;
    // The point is near the arena edge.
    bool nearEdge = false;
    // The wall's navRoundRadius.
    float navRadius = 0;
    // The hide point, a sampled mesh point.
    glm::vec3 point{0.0f};
    // The wall's centre point.
    glm::vec3 center{0.0f};
    // The wall hidden behind.
    engine::Ref<WallPathHolder> holder;
};

} // namespace Zor
