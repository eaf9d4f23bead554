#pragma once

#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

// A selectable that reports clicks while it is interactable.
class Button final : public Selectable {
public:
    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

    UIEvent<> onClick;
};

} // namespace engine
