#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
    // The path reaches the target.
    PathComplete = 0,
    // The target cannot be reached; the path ends at the nearest reachable point.
    PathPartial = 1,
    // There is no path: no mesh, or the start is not on it.
    PathInvalid = 2,
};

// A path's turning points from start to end. Reused paths keep their storage, so a query into a path
// that already held one allocates nothing.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;

    // Copies as many corners as fit into the buffer and returns how many it copied.
    int GetCornersNonAlloc(std::span<glm::vec3> buffer) const;
    void ClearCorners();
};

} // namespace engine
