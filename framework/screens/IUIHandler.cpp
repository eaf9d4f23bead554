/*
 * Finds the run's event bus for a screen's listeners and drops those listeners together.
 */
#include "framework/screens/IUIHandler.h"

#include "framework/startup/GameLinks.h"

#include "engine/core/Log.h"

namespace Framework {

IUIHandler::~IUIHandler() = default;

EventMgr* IUIHandler::Bus() {
    EventMgr* bus = AskLink<EventMgr*>(GameLinks::Get().eventBus, nullptr);
    if (!bus) {
        engine::Log::Error("UI: a screen registers an event without the main object's event bus");
        return nullptr;
    }
    return bus;
}

void IUIHandler::UnRegisterAllActions() {
    _actionLife.reset();
    // Without this the duplicate check in RegisterAction would skip the same callbacks when the
    // screen is opened again.
    _actions.clear();
}

} // namespace Framework
