/*
 * Copies a path's corners into storage the caller owns, and empties the corner list without
 * touching the path's status.
 */
#include "engine/navigation/NavMeshPath.h"

#include <algorithm>

namespace engine {

int NavMeshPath::GetCornersNonAlloc(std::span<glm::vec3> buffer) const {
    const size_t count = std::min(buffer.size(), corners.size());
    std::copy_n(corners.begin(), count, buffer.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    corners.clear();
}

} // namespace engine
