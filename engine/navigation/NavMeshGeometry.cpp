/*
 * Appends triangles, and boxes built from them, to shared vertex, index and flag lists, keeping
 * one flag for every three indices.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <array>

namespace engine {

void NavMeshGeometry::AddTriangle(int a, int b, int c, bool isWalkable) {
    triangles.insert(triangles.end(), {a, b, c});
    walkable.push_back(isWalkable);
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                             bool isWalkable) {
    const int first = static_cast<int>(vertices.size());
    const glm::vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 6 is binary 110, so
        // (-x, +y, +z). kFaces relies on this numbering; its first triangle 2, 6, 7 lies on +y.
        const glm::vec3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(center + corner, 1.0f)));
    }
    // Counter-clockwise seen from outside, so the top faces up for the slope test.
    static constexpr std::array<int, 36> kFaces = {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 2, 3, 0, 3, 1,
                                                   4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    for (size_t i = 0; i < kFaces.size(); i += 3) {
        AddTriangle(first + kFaces[i], first + kFaces[i + 1], first + kFaces[i + 2], isWalkable);
    }
}

} // namespace engine
