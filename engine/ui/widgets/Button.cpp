/*
 * Adds PointerClick to the events Selectable handles. A click invokes onClick only while the
 * button is interactable and is not passed to Selectable; other kinds go there unchanged.
 */
#include "engine/ui/widgets/Button.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

bool Button::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::PointerClick || Selectable::Handles(kind);
}

void Button::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    if (kind != PointerEventKind::PointerClick) {
        Selectable::OnPointerEvent(kind, data);
    } else if (IsInteractable()) {
        onClick.Invoke();
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Button)
