/*
 * Rebuilds a mesh as a strip along a polyline, storing each point twice and leaving the widening
 * to the vertex stage.
 */
#include "engine/render/Ribbon.h"

#include "engine/render/assets/Mesh.h"

namespace engine {

void Ribbon::Build(Mesh& mesh, std::span<const glm::vec3> points, const std::function<float(float)>& width,
                   const std::function<Color(float)>& color) {
    mesh.Clear();
    // One point has no direction, and stopping here also keeps last above zero for the division
    // that gives t.
    if (points.size() < 2) {
        return;
    }
    const size_t last = points.size() - 1;
    for (size_t i = 0; i <= last; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(last);
        glm::vec3 along = points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0];
        float length = glm::length(along);
        along = length > 1e-6f ? along / length : glm::vec3(1, 0, 0);
        // The normals carry half the width along the strip, not a surface direction; the opposite
        // signs tell the two sides apart.
        glm::vec3 half = along * (width(t) * 0.5f);
        Color c = color(t);
        for (int side = 0; side < 2; ++side) {
            mesh.vertices.push_back(points[i]);
            mesh.normals.push_back(side == 0 ? half : -half);
            mesh.uv.emplace_back(t, static_cast<float>(side));
            mesh.colors.push_back(c);
        }
        if (i < last) {
            auto a = static_cast<uint32_t>(i * 2);
            mesh.triangles.insert(mesh.triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    mesh.MarkChanged();
}

} // namespace engine
