#include "engine/ui/widgets/Graphic.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"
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

bool Graphic::IsDrawn() const {
    auto* mask = gameObject()->GetComponent<Mask>();
    return !mask || !mask->enabled() || mask->showMaskGraphic;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    if (!rect_->ContainsScreenPoint(screenPoint)) {
        return false;
    }
    for (const auto& component : gameObject()->components()) {
        auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
        if (filter && component->isActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint)) {
            return false;
        }
    }
    return true;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Graphic)
