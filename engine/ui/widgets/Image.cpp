#include "engine/ui/widgets/Image.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The point where a ray from the rectangle's centre at the angle (radians) leaves it.
glm::vec2 BoundaryPoint(const Rect& r, float angle) {
    glm::vec2 d(std::cos(angle), std::sin(angle));
    glm::vec2 half = r.size() * 0.5f;
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return r.center() + d * std::min(tx, ty);
}

glm::vec2 UvAt(const Rect& r, glm::vec2 p) {
    return (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f));
}

} // namespace

void Image::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("imageType", type);
    visitor("fillMethod", fillMethod);
    visitor("fillOrigin", fillOrigin);
    visitor("fillAmount", fillAmount);
    visitor("fillClockwise", fillClockwise);
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Rect r = rectTransform()->rect();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type != Type::Filled || (amount >= 1 && fillMethod != FillMethod::Radial360)) {
        mesh.AddQuad(r, {0, 0, 1, 1}, drawColor());
        return;
    }
    if (amount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, amount);
        return;
    }
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const bool fromFar = fillOrigin == OriginRightOrTop;
    Rect area = r;
    Rect uv{0, 0, 1, 1};
    float* areaStart = axis == 0 ? &area.x : &area.y;
    float* areaLength = axis == 0 ? &area.width : &area.height;
    float* uvStart = axis == 0 ? &uv.x : &uv.y;
    float* uvLength = axis == 0 ? &uv.width : &uv.height;
    if (fromFar) {
        *areaStart += *areaLength * (1 - amount);
        *uvStart = 1 - amount;
    }
    *areaLength *= amount;
    *uvLength = amount;
    mesh.AddQuad(area, uv, drawColor());
}

void Image::PopulateRadial(UIMesh& mesh, float amount) const {
    const Rect r = rectTransform()->rect();
    const Color c = drawColor();
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;

    // The rim follows the rectangle, so every corner the sweep passes is a vertex of its own.
    std::vector<float> offsets{0};
    const glm::vec2 half = r.size() * 0.5f;
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float offset = (std::atan2(corner.y, corner.x) - start) * direction;
        offset = std::fmod(std::fmod(offset, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (offset > 0 && offset < sweep) {
            offsets.push_back(offset);
        }
    }
    offsets.push_back(sweep);
    std::sort(offsets.begin(), offsets.end());

    const uint32_t centre = mesh.AddVertex(r.center(), UvAt(r, r.center()), c);
    uint32_t previous = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        glm::vec2 p = BoundaryPoint(r, start + direction * offsets[i]);
        uint32_t index = mesh.AddVertex(p, UvAt(r, p), c);
        if (i > 0) {
            mesh.AddTriangle(centre, previous, index);
        }
        previous = index;
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Image)
