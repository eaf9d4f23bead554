/*
 * Records where an object has been and rebuilds a strip mesh from that every frame. LateFrame ages
 * the points, drops the expired, adds or moves the newest and has Ribbon::Build fill the mesh,
 * which CollectDraws submits. points_ runs from the oldest at the front to the newest at the back,
 * and both the expiry loop and the reversed copy rely on that order.
 */
#include "engine/render/components/TrailRenderer.h"

#include "engine/render/ColorMath.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Ribbon.h"
#include "engine/render/assets/Mesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer)

TrailRenderer::TrailRenderer() : mesh_(std::make_shared<Mesh>()) {}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Clear() {
    points_.clear();
    // Without this, CollectDraws would go on submitting the old strip until the next LateFrame.
    mesh_->Clear();
}

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("time", time);
    v("startWidth", startWidth);
    v("endWidth", endWidth);
    v("startColor", startColor);
    v("endColor", endColor);
    v("minVertexDistance", minVertexDistance);
    v("emitting", emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // A trail switched back on starts where the object is, not where it was hidden.
    Clear();
}

void TrailRenderer::LateFrame(float dt) {
    for (Point& point : points_) {
        point.age += dt;
    }
    while (!points_.empty() && points_.front().age > time) {
        points_.pop_front();
    }
    if (emitting) {
        glm::vec3 here = transform()->position();
        // The newest point is the moving head, so the distance is measured from the one before it.
        // With a minimum of 0.1, a fixed point at 0 and the head at 0.08, reaching 0.12 adds a new
        // head and leaves 0.08 behind as the fixed point.
        if (points_.size() < 2 ||
            glm::distance(points_[points_.size() - 2].position, here) >= minVertexDistance) {
            points_.push_back({here, 0});
        } else {
            // The head follows the object between dropped points.
            points_.back() = {here, 0};
        }
    }
    scratch_.clear();
    // Newest first, so the strip starts wide at the object.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        scratch_.push_back(it->position);
    }
    // Width and colour blend linearly with t: widths of 0.2 and 0 give 0.15 at t = 0.25.
    Ribbon::Build(
        *mesh_, scratch_, [this](float t) { return startWidth + (endWidth - startWidth) * t; },
        [this](float t) { return LerpColor(startColor, endColor, t); });
}

void TrailRenderer::CollectDraws(const CameraPass&, std::vector<DrawCommand>& out) {
    if (mesh_->triangles.empty()) {
        return;
    }
    DrawCommand& draw = out.emplace_back();
    draw.mesh = mesh_.get();
    draw.state = drawMaterial().drawState();
    draw.expansion = VertexExpansion::Ribbon;
    draw.renderer = this;
}

} // namespace engine
