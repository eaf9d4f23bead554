#include "framework/screens/IUIHandler.h"

#include "game/Main.h"

#include "engine/core/Log.h"

namespace Framework {

IUIHandler::~IUIHandler() = default;

EventMgr* IUIHandler::Bus() {
    Zor::Main* main = Zor::Main::Instance.get();
    if (!main || !main->eventMgr) {
        engine::Log::Error("UI: a screen registers an event without the main object's event bus");
        return nullptr;
    }
    return main->eventMgr.get();
}

void IUIHandler::UnRegisterAllActions() {
    _actionLife.reset();
    _actions.clear();
}

} // namespace Framework
