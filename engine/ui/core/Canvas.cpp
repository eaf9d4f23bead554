/*
 * Fits a screen-space canvas to the screen and flattens the objects under it into a list of
 * graphics with their inherited alpha, input flags and clip. The work is split in two:
 * RefreshStructure walks the hierarchy when CanvasStructure's version has moved, recording
 * graphics, groups, clippers and layout controllers, and CollectElements makes one pass over those
 * records at each call, reading live values. Enabling adds the canvas to CanvasSystem, whose
 * layout step fits each root canvas before running its layout controllers, and disabling takes it
 * out.
 */
#include "engine/ui/core/Canvas.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasStructure.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/Clipper.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void Canvas::Fields(FieldVisitor& visitor) {
    visitor("renderMode", renderMode);
    visitor("sortingOrder", sortingOrder);
    visitor("planeDistance", planeDistance);
}

// FitScreen returns early without a RectTransform, so one is added here if the object has none.
void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    CanvasSystem::Install();
    CanvasSystem::Get().Add(this);
    // Fitted at once, so the rectangle has its size before the next late frame.
    FitScreen(CanvasSystem::screenSize());
}

void Canvas::OnDisable() {
    CanvasSystem::Get().Remove(this);
}

float Canvas::scaleFactor() const {
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(CanvasSystem::screenSize()) : 1.0f;
}

// Leaves world-space canvases and those with a parent transform alone. With a 720x1280 reference,
// a 1080x1920 screen gives a scale of 1.5, a size of 720x1280 units and a centre at (540, 960).
void Canvas::FitScreen(glm::vec2 screenSize) {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!isScreenSpace() || !rect || transform()->parent()) {
        return;
    }
    const float scale = scaleFactor();
    const glm::vec2 size = screenSize / scale;
    // Compared first because this runs every late frame, and the setters reapply positions through
    // the whole branch of rectangles.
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
    // SetAnchoredPosition has already placed x and y but keeps the old z, so depth is cleared
    // separately.
    glm::vec3 position = transform()->localPosition();
    if (position.z != 0) {
        transform()->SetLocalPosition({position.x, position.y, 0});
    }
}

Camera* Canvas::eventCamera() const {
    if (isScreenSpace()) {
        return nullptr;
    }
    return worldCamera ? worldCamera.get() : Camera::main();
}

Camera* Canvas::EventCameraOf(const Component& element) {
    const Canvas* canvas = element.gameObject()->GetComponentInParent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

// Appends to out without clearing it. One forward pass is enough because AddStructure stores a
// node before its descendants, so childStates_[node.parent] is already filled when a node is
// reached.
void Canvas::CollectElements(std::vector<CanvasElement>& out) const {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    RefreshStructure();
    ownStates_.resize(nodes_.size());
    childStates_.resize(nodes_.size());
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const StateNode& node = nodes_[i];
        const CanvasElement state = node.parent < 0 ? CanvasElement{} : childStates_[node.parent];
        CanvasElement own = state;
        for (uint32_t g = node.firstGroup; g < node.firstGroup + node.groupCount; ++g) {
            const CanvasGroup& group = *groups_[g];
            // Under an alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores parent
            // groups. The clip in own still comes from state, so ignoring groups does not lift the
            // masks above.
            const CanvasElement& base = group.ignoreParentGroups ? CanvasElement{} : state;
            own.alpha = base.alpha * group.alpha;
            own.interactable = base.interactable && group.interactable;
            own.blocksRaycasts = base.blocksRaycasts && group.blocksRaycasts;
        }
        // An object's own masks cut what lies under it, not its own graphics.
        CanvasElement handed = own;
        for (uint32_t c = node.firstClipper; c < node.firstClipper + node.clipperCount; ++c) {
            const Clipper& clipper = *clippers_[c];
            if (clipper.IsClipping()) {
                const Rect clip = clipper.ClipRect();
                // The first clip is taken whole: the default clip has no size, and intersecting
                // with it would cut everything away.
                handed.clip = handed.clipped ? handed.clip.Intersect(clip) : clip;
                handed.clipped = true;
            }
        }
        ownStates_[i] = own;
        childStates_[i] = handed;
    }
    for (const GraphicEntry& entry : graphics_) {
        Graphic* graphic = entry.graphic;
        if (!graphic->enabled() || !graphic->gameObject()->activeInHierarchy()) {
            continue;
        }
        CanvasElement element = entry.node < 0  ? CanvasElement{}
                                : entry.ownNode ? ownStates_[entry.node]
                                                : childStates_[entry.node];
        element.graphic = graphic;
        out.push_back(element);
    }
}

const std::vector<Behaviour*>& Canvas::LayoutControllers() const {
    RefreshStructure();
    return layoutControllers_;
}

// The starting version is all ones, so the first call builds the lists.
void Canvas::RefreshStructure() const {
    const uint64_t version = CanvasStructure::version();
    if (version == structureVersion_) {
        return;
    }
    nodes_.clear();
    groups_.clear();
    clippers_.clear();
    graphics_.clear();
    layoutControllers_.clear();
    AddStructure(*gameObject(), -1);
    structureVersion_ = version;
}

// Depth first, a parent's graphics before its children's, which gives the drawing order. Nested
// canvases are walked through like other objects, so their graphics land in the root's list.
void Canvas::AddStructure(const GameObject& object, int node) const {
    const size_t firstGroup = groups_.size();
    const size_t firstClipper = clippers_.size();
    const size_t firstGraphic = graphics_.size();
    for (const auto& component : object.components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            groups_.push_back(group);
        }
        if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphics_.push_back({graphic, node, false});
        }
        if (auto* clipper = dynamic_cast<const Clipper*>(component.get())) {
            clippers_.push_back(clipper);
        }
    }
    if (groups_.size() > firstGroup || clippers_.size() > firstClipper) {
        nodes_.push_back({node, uint32_t(firstGroup), uint32_t(groups_.size() - firstGroup),
                          uint32_t(firstClipper), uint32_t(clippers_.size() - firstClipper)});
        node = static_cast<int>(nodes_.size() - 1);
        // A group or clipper may come after the graphic in component order, so the object's
        // graphics are pointed at its own node only once all components have been seen.
        for (size_t i = firstGraphic; i < graphics_.size(); ++i) {
            graphics_[i] = {graphics_[i].graphic, node, true};
        }
    }
    for (Transform* child : object.transform()->children()) {
        AddStructure(*child->gameObject(), node);
    }
    // Recorded after the recursion so that children come first. Two loops keep fitters ahead of
    // groups even when the object lists its group first.
    for (const auto& component : object.components()) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get())) {
            layoutControllers_.push_back(fitter);
        }
    }
    for (const auto& component : object.components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) {
            layoutControllers_.push_back(group);
        }
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Canvas)
