/*
 * Compares the screen's proportions with the canvas's reference layout at Start and shifts the
 * element when the screen is long enough to have a notch. NotchShift only calculates, while Start
 * supplies the sizes and applies the result.
 */
#include "framework/screens/helpers/UIBorderAdapter.h"

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"

namespace Framework {

namespace {

// How much longer than the layout (in layout units) a screen must be to have a notch.
constexpr float kNotchMargin = 100;

} // namespace

void UIBorderAdapter::Fields(engine::FieldVisitor& visitor) {
    visitor("anchorType", anchorType);
}

// With a 720 x 1280 reference the limit is 1380 / 720 = 1.917. A 1080 x 1920 screen (1.778) gives
// no shift; a 1080 x 2340 one (2.167) gives -50 in y for Top and 30 for Bottom.
glm::vec2 UIBorderAdapter::NotchShift(EAnchorType type, glm::vec2 reference, glm::vec2 screen) {
    if (reference.x < reference.y) {
        if (screen.y / screen.x <= (reference.y + kNotchMargin) / reference.x) {
            return glm::vec2(0);
        }
        return type == EAnchorType::Top      ? glm::vec2(0, -50)
               : type == EAnchorType::Bottom ? glm::vec2(0, 30)
                                             : glm::vec2(0);
    }
    // Landscape and square references compare width to height instead, and only Left elements
    // move.
    if (screen.x / screen.y <= (reference.x + kNotchMargin) / reference.y) {
        return glm::vec2(0);
    }
    return type == EAnchorType::Left ? glm::vec2(50, 0) : glm::vec2(0);
}

void UIBorderAdapter::Start() {
    _rt = gameObject()->GetComponent<engine::RectTransform>();
    auto* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>();
    if (!scaler || !_rt) {
        return;
    }
    const glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    const glm::vec2 shift = NotchShift(anchorType, scaler->referenceResolution, screen);
    if (shift != glm::vec2(0)) {
        // Added to the current position, so applying it a second time would move the element twice
        // as far.
        _rt->SetAnchoredPosition(_rt->anchoredPosition() + shift);
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UIBorderAdapter)
