#include "engine/render/components/MeshRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Primitives.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("mesh", meshName_);
}

const std::shared_ptr<Mesh>& MeshRenderer::sharedMesh() const {
    ResolveMesh();
    return mesh_;
}

void MeshRenderer::Awake() {
    Renderer::Awake();
    ResolveMesh();
}

void MeshRenderer::ResolveMesh() const {
    if (meshResolved_) {
        return;
    }
    meshResolved_ = true;
    if (!mesh_ && !meshName_.empty()) {
        std::optional<PrimitiveType> primitive = Primitives::FromName(meshName_);
        mesh_ = primitive ? Primitives::Get(*primitive) : Assets::Load<Mesh>(meshName_);
    }
}

void MeshRenderer::CollectDraws(const CameraPass& pass, std::vector<DrawCommand>& out) {
    if (!mesh_) {
        return;
    }
    const glm::mat4 model = transform()->localToWorldMatrix();
    const glm::vec3 axes(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                         glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                         glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    // The sphere around the mesh's box: no transform, sheared or not, stretches a length by more than
    // the root of its axes' squared lengths together.
    const Mesh::Bounds& bounds = mesh_->bounds();
    const glm::vec3 center(model * glm::vec4(bounds.center, 1.0f));
    if (!pass.Sees(center, glm::length(bounds.extents) * std::sqrt(axes.x + axes.y + axes.z))) {
        return;
    }
    // The detail follows the longest axis, so a stretched shape is drawn as finely as its widest side.
    const float stretch = std::sqrt(std::max({axes.x, axes.y, axes.z}));
    DrawCommand& draw = out.emplace_back();
    draw.mesh = &mesh_->ForPixelsPerUnit(pass.PixelsPerUnitAt(center) * stretch);
    draw.model = model;
    draw.state = drawMaterial().drawState();
    draw.viewDepth = -(pass.view * draw.model[3]).z;
    draw.renderer = this;
}

} // namespace engine
