/*
 * Gives drawable components their rectangle, mesh and hit test. UpdateDrawnMesh is the drawing
 * path: PopulateMesh, which subclasses override, fills a scratch mesh, the enabled modifiers alter
 * it in component order, and the result replaces drawn_ only when it differs. Awake must run
 * first, because the mesh and the hit test use rect_ without a null check. What FindOnObject finds
 * is cached against the canvas structure version.
 */
#include "engine/ui/widgets/Graphic.h"

#include "engine/render/assets/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/MeshModifier.h"
#include "engine/ui/widgets/Mask.h"
#include "engine/ui/widgets/RaycastFilter.h"

namespace engine {

void Graphic::Fields(FieldVisitor& visitor) {
    visitor("color", color);
    visitor("raycastTarget", raycastTarget);
}

void Graphic::Awake() {
    rect_ = gameObject()->GetComponent<RectTransform>();
    if (!rect_) {
        rect_ = gameObject()->AddComponent<RectTransform>();
    }
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.AddQuad(rect_->rect(), {0, 0, 1, 1}, drawColor());
}

const Texture* Graphic::mainTexture() const {
    return material ? material->mainTexture().get() : nullptr;
}

bool Graphic::IsDrawn() const {
    FindOnObject();
    return !mask_ || !mask_->enabled() || mask_->showMaskGraphic;
}

bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    if (!rect_->ContainsScreenPoint(screenPoint, eventCamera)) {
        return false;
    }
    for (const auto& component : gameObject()->components()) {
        auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
        // A disabled filter has no say; among the enabled ones a single refusal is enough to miss.
        if (filter && component->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint)) {
            return false;
        }
    }
    return true;
}

const UIMesh& Graphic::UpdateDrawnMesh(UIMesh& scratch) {
    scratch.Clear();
    PopulateMesh(scratch);
    FindOnObject();
    for (const auto& [component, modifier] : modifiers_) {
        if (component->isActiveAndEnabled()) {
            modifier->ModifyMesh(scratch);
        }
    }
    if (!scratch.Identical(drawn_)) {
        // The swap hands the old buffers to scratch, so the caller must read the returned mesh,
        // not scratch. Resetting the version forces new world positions even if the transform
        // stood still.
        std::swap(scratch, drawn_);
        drawnWorldVersion_ = kNoWorldVersion;
    }
    const uint64_t worldVersion = transform()->worldVersion();
    if (drawnWorldVersion_ != worldVersion) {
        const glm::mat4& toWorld = transform()->localToWorldMatrix();
        drawnWorld_.clear();
        for (const UIMesh::Vertex& v : drawn_.vertices) {
            drawnWorld_.push_back(glm::vec3(toWorld * glm::vec4(v.position, 0, 1)));
        }
        drawnWorldVersion_ = worldVersion;
    }
    return drawn_;
}

void Graphic::FindOnObject() const {
    const uint64_t version = CanvasStructure::version();
    // The raw pointers below are reused until the version moves, so adding or removing a component
    // has to move it. Enabled states are read at each use and need no new version.
    if (version == objectVersion_) {
        return;
    }
    mask_ = gameObject()->GetComponent<Mask>();
    modifiers_.clear();
    for (const auto& component : gameObject()->components()) {
        if (auto* modifier = dynamic_cast<const MeshModifier*>(component.get())) {
            modifiers_.emplace_back(component.get(), modifier);
        }
    }
    objectVersion_ = version;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Graphic)
