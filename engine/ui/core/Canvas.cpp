#include "engine/ui/core/Canvas.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/Clipper.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

namespace {

void Collect(const GameObject& object, CanvasElement state, std::vector<CanvasElement>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    CanvasElement inherited = state;
    for (const auto& component : object.components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            const CanvasElement& base = group->ignoreParentGroups ? CanvasElement{} : state;
            inherited.alpha = base.alpha * group->alpha;
            inherited.interactable = base.interactable && group->interactable;
            inherited.blocksRaycasts = base.blocksRaycasts && group->blocksRaycasts;
        }
    }
    CanvasElement own = inherited;
    for (const auto& component : object.components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) {
            own.graphic = graphic;
            out.push_back(own);
        }
        if (auto* clipper = dynamic_cast<const Clipper*>(component.get()); clipper && clipper->IsClipping()) {
            Rect clip = clipper->ClipRect();
            inherited.clip = inherited.clipped ? inherited.clip.Intersect(clip) : clip;
            inherited.clipped = true;
        }
    }
    for (Transform* child : object.transform()->children()) {
        Collect(*child->gameObject(), inherited, out);
    }
}

} // namespace

void Canvas::Fields(FieldVisitor& visitor) {
    visitor("renderMode", renderMode);
    visitor("sortingOrder", sortingOrder);
    visitor("planeDistance", planeDistance);
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    CanvasSystem::Install();
    CanvasSystem::Get().Add(this);
    FitScreen(CanvasSystem::screenSize());
}

void Canvas::OnDisable() {
    CanvasSystem::Get().Remove(this);
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(CanvasSystem::screenSize()) : 1.0f;
}

void Canvas::FitScreen(glm::vec2 screenSize) {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!isScreenSpace() || !rect || transform()->parent()) {
        return;
    }
    const float scale = scaleFactor();
    const glm::vec2 size = screenSize / scale;
    if (rect->sizeDelta() != size || rect->anchoredPosition() != screenSize * 0.5f ||
        rect->anchorMin() != glm::vec2(0) || rect->anchorMax() != glm::vec2(0) ||
        rect->pivot() != glm::vec2(0.5f)) {
        rect->SetAnchors(glm::vec2(0), glm::vec2(0));
        rect->SetPivot(glm::vec2(0.5f));
        rect->SetAnchoredPosition(screenSize * 0.5f);
        rect->SetSizeDelta(size);
    }
    if (transform()->localScale() != glm::vec3(scale) ||
        transform()->localRotation() != glm::quat(1, 0, 0, 0)) {
        transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        transform()->SetLocalScale(glm::vec3(scale));
    }
    glm::vec3 position = transform()->localPosition();
    if (position.z != 0) {
        transform()->SetLocalPosition({position.x, position.y, 0});
    }
}

void Canvas::CollectElements(std::vector<CanvasElement>& out) const {
    Collect(*gameObject(), CanvasElement{}, out);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Canvas)
