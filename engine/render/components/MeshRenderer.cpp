#include "engine/render/components/MeshRenderer.h"

#include "engine/assets/Assets.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Primitives.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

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
    DrawCommand& draw = out.emplace_back();
    draw.mesh = mesh_.get();
    draw.model = transform()->localToWorldMatrix();
    draw.state = drawMaterial().drawState();
    draw.viewDepth = -(pass.view * draw.model[3]).z;
    draw.renderer = this;
}

} // namespace engine
