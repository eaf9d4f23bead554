/*
 * Builds and compares indexed triangle lists. Vertices and indices only grow until cleared, and
 * each three indices form a triangle, so the adding methods work from the vertex count before they
 * add.
 */
#include "engine/ui/draw/UIMesh.h"

#include <cmath>
#include <cstring>

namespace engine {

uint32_t UIMesh::AddVertex(glm::vec2 position, glm::vec2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

// The corners go in lower-left, upper-left, upper-right, lower-right, and the triangles share the
// diagonal between the first and third. With 4 vertices present, the indices added are 4, 5, 6 and
// 6, 7, 4.
void UIMesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
    // Canvases are mostly quads, so this runs for nearly every graphic every frame.
    const uint32_t first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({area.min(), uv.min(), color});
    vertices.push_back({{area.x, area.y + area.height}, {uv.x, uv.y + uv.height}, color});
    vertices.push_back({area.max(), uv.max(), color});
    vertices.push_back({{area.x + area.width, area.y}, {uv.x + uv.width, uv.y}, color});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UIMesh::Append(const UIMesh& other) {
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

// Compares bytes, not values, so 0.0 and -0.0 differ. The sizes must match before the bytes are
// read, and empty arrays skip memcmp because their data pointer may be null.
bool UIMesh::Identical(const UIMesh& other) const {
    return vertices.size() == other.vertices.size() && indices.size() == other.indices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0) &&
           (indices.empty() ||
            std::memcmp(indices.data(), other.indices.data(), indices.size() * sizeof(uint32_t)) == 0);
}

// Sums half the absolute cross product of two edges, so winding doesn't matter and overlaps count
// twice. For (0,0), (0,10), (20,10) that is |0 * 10 - 20 * 10| / 2 = 100.
float UIMesh::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec2 a = vertices[indices[i]].position;
        glm::vec2 b = vertices[indices[i + 1]].position;
        glm::vec2 c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

} // namespace engine
