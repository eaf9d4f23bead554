/*
 * Keeps hover, press and interactable state, and turns it into one tint on the target graphic.
 * Pointer events and setters only change flags; RefreshTint then picks the colour from all of them
 * together. Derived widgets extend the event handling and call the base version for the tint.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/widgets/Graphic.h"

namespace engine {

void Selectable::ColorBlock::Fields(FieldVisitor& visitor) {
    visitor("normalColor", normalColor);
    visitor("highlightedColor", highlightedColor);
    visitor("pressedColor", pressedColor);
    visitor("disabledColor", disabledColor);
}

void Selectable::Fields(FieldVisitor& visitor) {
    visitor("interactable", interactable_);
    visitor("transition", transition);
    visitor("colors", colors);
    visitor("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    // A graphic assigned beforehand wins over the one on the same object.
    if (!targetGraphic) {
        targetGraphic = gameObject()->GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    RefreshTint();
}

void Selectable::OnDisable() {
    // A press or hover flag left set would colour the widget when it is enabled again.
    hovered_ = pressed_ = false;
    RefreshTint();
}

bool Selectable::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::PointerEnter || kind == PointerEventKind::PointerExit ||
           kind == PointerEventKind::PointerDown || kind == PointerEventKind::PointerUp;
}

void Selectable::OnPointerEvent(PointerEventKind kind, PointerEventData&) {
    switch (kind) {
    case PointerEventKind::PointerEnter:
        hovered_ = true;
        break;
    case PointerEventKind::PointerExit:
        hovered_ = false;
        break;
    case PointerEventKind::PointerDown:
        pressed_ = true;
        break;
    case PointerEventKind::PointerUp:
        pressed_ = false;
        break;
    default:
        // Other kinds, such as the drags Slider passes on, change no flag and need no new tint.
        return;
    }
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // Walks from this object up to the root. A group's own interactable is tested before its
    // ignoreParentGroups, so such a group can still block the widget while shielding it from
    // groups higher up.
    for (const Transform* t = transform(); t; t = t->parent()) {
        auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group && !group->interactable) {
            return false;
        }
        if (group && group->ignoreParentGroups) {
            break;
        }
    }
    return true;
}

void Selectable::RefreshTint() {
    Graphic* graphic = targetGraphic.get();
    if (!graphic || transition != Transition::ColorTint) {
        return;
    }
    // The order is the priority: disabled hides pressed, and pressed hides hovered.
    graphic->tint = !IsInteractable() ? colors.disabledColor
                    : pressed_        ? colors.pressedColor
                    : hovered_        ? colors.highlightedColor
                                      : colors.normalColor;
}

} // namespace engine
