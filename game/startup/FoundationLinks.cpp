// Links the foundation layers to the game as the program starts, so that the framework reaches the
// game's main object, event bus, screens and arena without knowing the game. Every program that links
// the game runs with these links.
#include "framework/events/EventMgr.h"
#include "framework/screens/UIMgr.h"
#include "framework/startup/GameLinks.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include <optional>

namespace Zor {

namespace {

void LinkFramework(Framework::GameLinks& links) {
    links.eventBus = []() -> Framework::EventMgr* {
        return Main::Instance ? Main::Instance->eventMgr.get() : nullptr;
    };
    links.screens = []() -> Framework::UIMgr* {
        return Main::Instance ? Main::Instance->uiMgr.get() : nullptr;
    };
    links.mapRadius = []() -> std::optional<float> {
        const MapManager* map = Main::Instance ? Main::Instance->mapMng.get() : nullptr;
        return map ? std::optional<float>(map->radius) : std::nullopt;
    };
}

bool LinkFoundation() {
    LinkFramework(Framework::GameLinks::Get());
    return true;
}

[[maybe_unused]] const bool linked = LinkFoundation();

} // namespace

} // namespace Zor
