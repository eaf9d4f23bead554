/*
 * Pairs event kinds with callbacks and, as a pointer handler, claims a kind only while some entry
 * names it. Other kinds can therefore go on to a handler further up the hierarchy.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerHandler.h"
#include "engine/ui/events/UIEvent.h"

#include <vector>

namespace engine {

struct PointerEventData;

// Calls listeners for chosen pointer events on its object.
class EventTrigger final : public Behaviour, public PointerHandler {
public:
    struct Entry {
        PointerEventKind eventID = PointerEventKind::PointerClick;
        UIEvent<PointerEventData&> callback;
    };

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

    std::vector<Entry> triggers;
};

} // namespace engine
