#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <glm/glm.hpp>
#include <span>

namespace engine {

class Mesh;

// Builds the camera-facing strip that line and trail renderers draw: two vertices a point, expanded
// sideways by the vertex stage (VertexExpansion::Ribbon), with u running 0 to 1 along the strip.
class Ribbon {
public:
    // width and color are asked for at t from 0 (first point) to 1 (last point).
    static void Build(Mesh& mesh, std::span<const glm::vec3> points, const std::function<float(float)>& width,
                      const std::function<Color(float)>& color);
};

} // namespace engine
