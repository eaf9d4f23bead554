#pragma once

#include "framework/events/Callback.h"
#include "framework/events/EventMgr.h"

#include "engine/core/Object.h"

#include <any>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {
class GameObject;
}

namespace Framework {

// The logic of one screen, made once at registration and kept for the whole run; the screen
// framework calls it as the screen is created, shown, stepped, hidden and closed.
//
// Event-bus listeners a screen registers through RegisterAction belong to its current screen
// object: they are unregistered when the screen closes and when its object is destroyed from
// outside (a scene load), and registering one that is already registered does nothing. So a screen
// recreated after a scene load listens once, and a removed one not at all.
class IUIHandler {
public:
    using Data = std::vector<std::any>;

    virtual ~IUIHandler();

    // The screen object was just made from its template; find the widgets in it.
    virtual void OnCreate(engine::GameObject*) {}
    // The screen was closed; its object is already gone.
    virtual void OnClose() {}
    virtual void OnHide() {}
    // The screen was opened with the data of the open call (empty for none).
    virtual void OnShow(const Data&) {}
    virtual void OnUpdate(float) {}
    virtual void OnLateUpdate(float) {}
    virtual void OnRefresh() {}

    // Listens to an event of the run's event bus for as long as the screen object lives.
    template <class... Args> void RegisterAction(int eventId, const Callback<Args...>& callback);
    void UnRegisterAllActions();
    size_t registeredActionCount() const { return _actions.size(); }

private:
    struct Registration {
        int eventId;
        const std::type_info* signature;
        std::any callback;
        bool (*equals)(const std::any&, const std::any&);
    };
    static EventMgr* Bus();

    // The bus holds wrappers watching this object: destroying it unregisters them all at once,
    // whatever kind of callback each wraps.
    std::unique_ptr<engine::Object> _actionLife;
    std::vector<Registration> _actions;
};

template <class... Args> void IUIHandler::RegisterAction(int eventId, const Callback<Args...>& callback) {
    using Type = Callback<Args...>;
    for (const Registration& r : _actions) {
        if (r.eventId == eventId && *r.signature == typeid(Type) && r.equals(r.callback, callback)) {
            return;
        }
    }
    EventMgr* bus = Bus();
    if (!bus) {
        return;
    }
    if (!_actionLife) {
        _actionLife = std::make_unique<engine::Object>();
    }
    bus->RegisterAction(eventId, Type(_actionLife.get(), [callback](Args... args) { callback(args...); }));
    _actions.push_back({eventId, &typeid(Type), callback, [](const std::any& a, const std::any& b) {
                            return std::any_cast<const Type&>(a) == std::any_cast<const Type&>(b);
                        }});
}

} // namespace Framework
