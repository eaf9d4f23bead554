#include "engine/ui/events/EventTrigger.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace engine {

bool EventTrigger::Handles(PointerEventKind kind) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [kind](const Entry& e) { return e.eventID == kind; });
}

void EventTrigger::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // Listeners may add entries; the ones present when the event came are the ones called.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID == kind) {
            const UIEvent<PointerEventData&> callback = triggers[i].callback;
            callback.Invoke(data);
        }
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::EventTrigger)
