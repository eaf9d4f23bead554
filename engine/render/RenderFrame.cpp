#include "engine/render/RenderFrame.h"

#include <algorithm>

namespace engine {

namespace {

// Nearer than this to the camera, a point is taken to be this near, so that what passes through the
// camera's plane is drawn at its finest.
constexpr float kNearestDepth = 1e-3f;

} // namespace

void CameraPass::SetView(const glm::mat4& worldToCamera, const glm::mat4& cameraProjection,
                         bool isOrthographic) {
    view = worldToCamera;
    projection = cameraProjection;
    viewProjection = projection * view;
    orthographic = isOrthographic;
    // Each plane is the last row of the matrix plus or minus one of the others (Gribb and Hartmann).
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        frustum[static_cast<size_t>(axis * 2)] = rows[3] + rows[axis];
        frustum[static_cast<size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
    for (glm::vec4& plane : frustum) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0 ? plane / length : glm::vec4(0, 0, 0, 1);
    }
    pixelsPerUnit = projection[1][1] * 0.5f * static_cast<float>(viewport.w);
}

bool CameraPass::Sees(const glm::vec3& center, float radius) const {
    return std::all_of(frustum.begin(), frustum.end(), [&](const glm::vec4& plane) {
        return glm::dot(glm::vec3(plane), center) + plane.w >= -radius;
    });
}

float CameraPass::PixelsPerUnitAt(const glm::vec3& point) const {
    if (orthographic) {
        return pixelsPerUnit;
    }
    const float depth = -(view * glm::vec4(point, 1.0f)).z;
    return pixelsPerUnit / std::max(depth, kNearestDepth);
}

} // namespace engine
