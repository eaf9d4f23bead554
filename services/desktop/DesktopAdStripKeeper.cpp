/*
 * Places one strip each frame by trying its candidate places against a list of rectangles gathered
 * afresh from the canvases. Keep stores the strip and its places; LateUpdate then fills covered_
 * through CollectCovered, which adds the other strips itself and passes each lower screen canvas
 * to CollectShown. The first place that overlaps nothing wins. The order of the places is
 * therefore the order of preference, and no memory of the last choice is kept.
 */
#include "services/desktop/DesktopAdStripKeeper.h"

#include "services/desktop/DesktopAdCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <utility>

namespace Zor {

void DesktopAdStripKeeper::Keep(engine::RectTransform* strip, std::vector<glm::vec2> places, bool offPictures) {
    strip_ = strip;
    places_ = std::move(places);
    offPictures_ = offPictures;
}

void DesktopAdStripKeeper::LateUpdate() {
    engine::RectTransform* strip = strip_.get();
    if (!strip) {
        return;
    }
    covered_.clear();
    CollectCovered(covered_);
    for (const glm::vec2& place : places_) {
        // The place is applied before it is measured, because WorldRect reads the rectangle from
        // the transform as it stands.
        strip->SetAnchoredPosition(place);
        const engine::Rect at = strip->WorldRect();
        if (std::none_of(covered_.begin(), covered_.end(),
                         [&at](const engine::Rect& rect) { return rect.Overlaps(at); })) {
            strip->gameObject()->SetActive(true);
            return;
        }
    }
    // The strip keeps the last place tried while hidden. This component sits on the canvas object,
    // not on the strip, so LateUpdate goes on and can show the strip again once a place is free.
    strip->gameObject()->SetActive(false);
}

void DesktopAdStripKeeper::CollectCovered(std::vector<engine::Rect>& out) {
    engine::CanvasSystem::Get().CollectCanvasesTopFirst(canvases_);
    for (engine::Canvas* canvas : canvases_) {
        engine::GameObject* root = canvas->gameObject();
        if (root == gameObject() || !canvas->isActiveAndEnabled() || !canvas->isScreenSpace()) {
            continue;
        }
        // Another keeper's strip counts whatever its sorting order, but only while it is shown: a
        // hidden one reserves no room.
        if (const auto* other = root->GetComponent<DesktopAdStripKeeper>()) {
            if (const engine::RectTransform* strip = other->strip();
                strip && strip->gameObject()->activeInHierarchy()) {
                out.push_back(strip->WorldRect());
            }
        } else if (canvas->sortingOrder < DesktopAdCanvas::kStripOrder) {
            CollectShown(*root, out);
        }
    }
}

void DesktopAdStripKeeper::CollectShown(engine::GameObject& root, std::vector<engine::Rect>& out) {
    buttons_.clear();
    root.GetComponentsInChildren(buttons_);
    for (const engine::Selectable* button : buttons_) {
        if (button->isActiveAndEnabled() && button->IsInteractable()) {
            if (const auto* rect = button->gameObject()->GetComponent<engine::RectTransform>()) {
                out.push_back(rect->WorldRect());
            }
        }
    }
    const auto* rootRect = root.GetComponent<engine::RectTransform>();
    if (!offPictures_ || !rootRect) {
        return;
    }
    // The backdrops' share of the screen, with room for a bar drawn a little short of the edges.
    constexpr float kSpan = 0.9f;
    const engine::Rect screen = rootRect->WorldRect();
    graphics_.clear();
    root.GetComponentsInChildren(graphics_);
    for (const engine::Graphic* graphic : graphics_) {
        if (!graphic->isActiveAndEnabled() || !graphic->IsDrawn() || graphic->drawColor().a <= 0 ||
            !graphic->rectTransform()) {
            continue;
        }
        const engine::Rect at = graphic->rectTransform()->WorldRect();
        // A text counts at any size. Other graphics are measured against the screen: at 1920 by
        // 1080 the limits are about 1728 and 972, so a bar of 1800 by 100 is passed over and an
        // icon of 400 by 300 is kept off.
        if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
            if (text->text().empty()) {
                continue;
            }
        } else if (at.width >= kSpan * screen.width || at.height >= kSpan * screen.height) {
            continue;
        }
        out.push_back(at);
    }
}

} // namespace Zor
