/*
 * Holds the parts of the event bus that do not depend on an event's argument types. The templates
 * in the header call Settle before they look into an existing list, and MakeWritable before they
 * change one that a running trigger may share.
 */
#include "framework/events/EventMgr.h"

#include "engine/core/Log.h"

#include <string>

namespace Framework {

void EventMgr::Clear() {
    // A trigger under way still finishes its round, because its snapshot shares ownership of the
    // list it walks.
    _events.clear();
}

size_t EventMgr::ListenerCount() const {
    size_t count = 0;
    for (const auto& [id, list] : _events) {
        count += list ? list->Size() : 0;
    }
    return count;
}

void EventMgr::MakeWritable(ListPtr& list) {
    // A count above one means a running TriggerAction also holds the list; the map's pointer moves
    // to a clone, so that loop's vector is never changed under it.
    if (list.use_count() > 1) {
        list = list->Clone();
    }
}

bool EventMgr::Settle(ListPtr& list) {
    // The list must not be null. Looking first avoids a clone when there is nothing to drop.
    if (list->HasDestroyed()) {
        MakeWritable(list);
        list->RemoveDestroyed();
    }
    return !list->IsEmpty();
}

void EventMgr::LogConvertError(int eventId) {
    engine::Log::Error("can not convert event " + std::to_string(eventId) +
                       " to correct callck,please check event name and params type ");
}

void EventMgr::LogAlreadyRegistered(int eventId) {
    // Appended piece by piece: GCC 12 misreads a literal prepended to a temporary string (-Wrestrict).
    std::string text = " ";
    text += std::to_string(eventId);
    text += " is already registered! ";
    engine::Log::Error(text);
}

void EventMgr::LogAlreadyUnregistered(int eventId) {
    engine::Log::Warning(std::to_string(eventId) + " already unregistered");
}

void EventMgr::LogNotFound(int eventId) {
    engine::Log::Error("Can not find event " + std::to_string(eventId));
}

} // namespace Framework
