#pragma once

#include "framework/events/Callback.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Framework {

// The game's broadcast channel: callbacks registered under an integer event id, all called when the
// id is triggered. Each id's list has one signature of zero to four arguments, fixed while the list
// holds callbacks. A callback whose receiver was destroyed counts as unregistered: the bus outlives
// the scenes whose objects listen to it.
class EventMgr {
public:
    EventMgr() = default;

    template <class... Args> void RegisterAction(int eventId, const Callback<Args...>& callback);
    template <class... Args> void UnRegisterAction(int eventId, const Callback<Args...>& callback);
    // The argument types are named at the call (TriggerAction<float, int>(id, 3.5f, 2)), because they
    // select the list's signature and must not follow from whatever literals were passed.
    template <class... Args> void TriggerAction(int eventId, std::type_identity_t<Args>... args);
    void Clear();
    // Callbacks registered now over every id, those of destroyed receivers included until a settle
    // drops them.
    size_t ListenerCount() const;

private:
    struct ListenerList {
        virtual ~ListenerList() = default;
        virtual std::shared_ptr<ListenerList> Clone() const = 0;
        virtual bool IsEmpty() const = 0;
        virtual size_t Size() const = 0;
        virtual bool HasDestroyed() const = 0;
        virtual void RemoveDestroyed() = 0;
    };
    template <class... Args> struct TypedList final : ListenerList {
        std::shared_ptr<ListenerList> Clone() const override { return std::make_shared<TypedList>(*this); }
        bool IsEmpty() const override { return callbacks.empty(); }
        size_t Size() const override { return callbacks.size(); }
        bool HasDestroyed() const override {
            return std::any_of(callbacks.begin(), callbacks.end(),
                               [](const auto& c) { return !c.IsAlive(); });
        }
        void RemoveDestroyed() override {
            std::erase_if(callbacks, [](const auto& c) { return !c.IsAlive(); });
        }
        std::vector<Callback<Args...>> callbacks;
    };
    using ListPtr = std::shared_ptr<ListenerList>;

    template <class... Args> static constexpr void CheckArity() {
        static_assert(sizeof...(Args) <= 4, "events carry at most four arguments");
    }
    // A running trigger holds the list it started with; a change made meanwhile goes to a copy.
    static void MakeWritable(ListPtr& list);
    // Drops callbacks whose receivers are gone; true when the list still holds any.
    static bool Settle(ListPtr& list);
    static void LogConvertError(int eventId);
    static void LogAlreadyRegistered(int eventId);
    static void LogAlreadyUnregistered(int eventId);
    static void LogNotFound(int eventId);

    // Each id's callback list; an emptied list stays until a registration of any signature replaces it.
    std::unordered_map<int, ListPtr> _events;
};

template <class... Args> void EventMgr::RegisterAction(int eventId, const Callback<Args...>& callback) {
    CheckArity<Args...>();
    using List = TypedList<Args...>;
    ListPtr& list = _events[eventId];
    const bool inUse = list && Settle(list);
    auto* typed = dynamic_cast<List*>(list.get());
    if (inUse && !typed) {
        LogConvertError(eventId);
        return;
    }
    if (!inUse || !typed) {
        list = std::make_shared<List>();
    } else if (std::find(typed->callbacks.begin(), typed->callbacks.end(), callback) !=
               typed->callbacks.end()) {
        LogAlreadyRegistered(eventId);
        return;
    } else {
        MakeWritable(list);
    }
    static_cast<List&>(*list).callbacks.push_back(callback);
}

template <class... Args> void EventMgr::UnRegisterAction(int eventId, const Callback<Args...>& callback) {
    CheckArity<Args...>();
    using List = TypedList<Args...>;
    auto it = _events.find(eventId);
    if (it == _events.end() || !it->second || !Settle(it->second)) {
        LogAlreadyUnregistered(eventId);
        return;
    }
    auto* typed = dynamic_cast<List*>(it->second.get());
    if (!typed) {
        LogConvertError(eventId);
        return;
    }
    auto found = std::find(typed->callbacks.begin(), typed->callbacks.end(), callback);
    if (found == typed->callbacks.end()) {
        return;
    }
    const auto index = found - typed->callbacks.begin();
    MakeWritable(it->second);
    auto& callbacks = static_cast<List&>(*it->second).callbacks;
    callbacks.erase(callbacks.begin() + index);
}

template <class... Args> void EventMgr::TriggerAction(int eventId, std::type_identity_t<Args>... args) {
    CheckArity<Args...>();
    using List = TypedList<Args...>;
    auto it = _events.find(eventId);
    if (it == _events.end() || !it->second || !Settle(it->second)) {
        LogNotFound(eventId);
        return;
    }
    auto snapshot = std::dynamic_pointer_cast<List>(it->second);
    if (!snapshot) {
        LogConvertError(eventId);
        return;
    }
    for (const auto& callback : snapshot->callbacks) {
        callback(args...);
    }
}

} // namespace Framework
