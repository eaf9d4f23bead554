#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// World-space triangles a navigation mesh is baked from. Walkable triangles become mesh where they are
// flat enough; the others only block, so walls carve the mesh around them.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    // One flag per triangle.
    std::vector<bool> walkable;

    void AddTriangle(int a, int b, int c, bool isWalkable);
    // A box's eight corners through the given local-to-world matrix.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool isWalkable);
    int triangleCount() const { return static_cast<int>(walkable.size()); }
};

} // namespace engine
