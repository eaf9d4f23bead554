#include "engine/ui/draw/UIMesh.h"

#include <cmath>

namespace engine {

uint32_t UIMesh::AddVertex(glm::vec2 position, glm::vec2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UIMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void UIMesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
    uint32_t first = AddVertex(area.min(), uv.min(), color);
    AddVertex({area.x, area.y + area.height}, {uv.x, uv.y + uv.height}, color);
    AddVertex(area.max(), uv.max(), color);
    AddVertex({area.x + area.width, area.y}, {uv.x + uv.width, uv.y}, color);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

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
