#pragma once

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"

#include <glm/vec3.hpp>

namespace Zor {

class Role;

// Where a target-path query sends a character: the character aimed at, the point and the path there.
struct AIMoveDestinationData {
    // The character aimed at; may be none.
    engine::Ref<Role> targetRole;
    // The point walked to.
    glm::vec3 targetPosition{0.0f};
    // The navigation path to targetPosition.
    engine::NavMeshPath path;
};

} // namespace Zor
