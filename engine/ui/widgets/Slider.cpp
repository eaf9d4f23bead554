/*
 * Maps a value between two bounds to the anchors of a fill and a handle, and pointer positions
 * back to a value. Pointer input and the public setters meet in Set, which clamps, stores, redraws
 * and then notifies. The tint for hover and press comes from the Selectable base.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor("fillRect", fillRect);
    visitor("handleRect", handleRect);
    visitor("direction", direction);
    visitor("minValue", minValue);
    visitor("maxValue", maxValue);
    visitor("wholeNumbers", wholeNumbers);
    // Written straight into value_, without Set's clamping, redraw or event; Start does the first
    // redraw.
    visitor("value", value_);
}

void Slider::Start() {
    UpdateVisuals();
}

bool Slider::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Drag || kind == PointerEventKind::InitializePotentialDrag ||
           Selectable::Handles(kind);
}

void Slider::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // The base runs first and for each kind, so the press tint follows even when the value does
    // not change.
    Selectable::OnPointerEvent(kind, data);
    if ((kind == PointerEventKind::PointerDown || kind == PointerEventKind::Drag) && IsInteractable()) {
        UpdateFromPointer(data);
    }
}

float Slider::Clamp(float value) const {
    // std::clamp needs ordered bounds, so min and max let minValue be the larger one. Whole
    // numbers are rounded after clamping.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Swapped bounds work: from 10 to 0, a value of 7.5 gives
    // -2.5 / -10, or 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(minValue + (maxValue - minValue) * value);
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Compared after clamping and rounding, so dragging within one whole number sends no repeated
    // events, and a listener setting the same value back ends here.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    // Value and visuals are up to date before listeners run, so they can read the slider or set it
    // again.
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const bool reversed = Reversed();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // The fill spans the whole cross axis and grows from the starting end. At 0.3 it covers 0
        // to 0.3, or 0.7 to 1 when reversed.
        glm::vec2 min(0), max(1);
        (reversed ? min : max)[axis] = reversed ? 1 - n : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.get()) {
        // The cross-axis anchors are kept; along the slider both meet at one point.
        glm::vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = reversed ? 1 - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    // The parent is the track because the anchors of the fill and handle themselves move with the
    // value.
    RectTransform* track = fillRect     ? fillRect->parentRect()
                           : handleRect ? handleRect->parentRect()
                                        : nullptr;
    if (!track) {
        track = gameObject()->GetComponent<RectTransform>();
    }
    glm::vec2 local;
    if (!track || !track->ScreenPointToLocalPoint(data.position, local, Canvas::EventCameraOf(*this))) {
        return;
    }
    const int axis = Axis();
    const bool reversed = Reversed();
    const Rect area = track->rect();
    const float length = area.size()[axis];
    if (length <= 0) {
        return;
    }
    // Positions beyond the ends stick to the bounds. For an area starting at -100 with length 200,
    // a local 50 gives 0.75, or 0.25 when reversed.
    float n = std::clamp((local[axis] - area.min()[axis]) / length, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1 - n : n);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Slider)
