#pragma once

#include "engine/ui/events/PointerEventKind.h"

namespace engine {

struct PointerEventData;

// A component that takes canvas pointer events. The event system finds, for each kind, the nearest
// object up from the one hit that has a handler of that kind, and gives the event to every such
// handler on it.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool Handles(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(PointerEventKind kind, PointerEventData& data) = 0;
};

} // namespace engine
