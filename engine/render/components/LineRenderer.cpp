/*
 * Turns a list of points into one ribbon draw. CollectDraws has Ribbon::Build fill the component's
 * own mesh, at most once per frame count, then appends a command with the material's state and the
 * ribbon expansion for each camera pass that asks. The setters change only the points, which the
 * next build picks up.
 */
#include "engine/render/components/LineRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/ColorMath.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Ribbon.h"
#include "engine/render/assets/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer)

LineRenderer::LineRenderer() : positions_(2, glm::vec3(0.0f)), mesh_(std::make_shared<Mesh>()) {}

LineRenderer::~LineRenderer() = default;

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // An index out of range reads as the origin.
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < positionCount()) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
}

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions_);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("useWorldSpace", useWorldSpace);
}

void LineRenderer::CollectDraws(const CameraPass&, std::vector<DrawCommand>& out) {
    if (positions_.size() < 2) {
        return;
    }
    // Built once a frame however many cameras see it: the strip does not depend on the camera.
    if (builtFrame_ != Time::frameCount()) {
        builtFrame_ = Time::frameCount();
        // Width and colour are blended by t: widths 0.1 and 0.3 give 0.2 at t 0.5.
        Ribbon::Build(
            *mesh_, positions_, [this](float t) { return startWidth + (endWidth - startWidth) * t; },
            [this](float t) { return LerpColor(startColor, endColor, t); });
    }
    DrawCommand& draw = out.emplace_back();
    // The command holds plain pointers to the mesh and to this renderer, so it must not be used
    // after the component is gone.
    draw.mesh = mesh_.get();
    draw.model = useWorldSpace ? glm::mat4(1.0f) : transform()->localToWorldMatrix();
    draw.state = drawMaterial().drawState();
    draw.expansion = VertexExpansion::Ribbon;
    draw.renderer = this;
}

} // namespace engine
