#pragma once

#include "engine/core/Color.h"
#include "engine/ui/core/Rect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The triangles of one graphic in its rectangle's local space, before batching.
class UIMesh {
public:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        Color color;
    };

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles over the rectangle, its texture coordinates spread over uv.
    void AddQuad(const Rect& area, const Rect& uv, Color color);
    // Adds the other mesh's triangles after these.
    void Append(const UIMesh& other);
    // The area the triangles cover; for tests of fill geometry.
    float Area() const;
    // Bit for bit the same triangles, so a kept copy stands in for this mesh exactly.
    bool Identical(const UIMesh& other) const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

} // namespace engine
