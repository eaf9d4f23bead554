// Links the foundation layers to the game as the program starts, so that the framework, the player's
// documents and the platform services reach the game's main object, configuration, screens and
// analytics without knowing the game. Every program that links the game runs with these links.
#include "data/docs/DataLinks.h"
#include "framework/events/EventMgr.h"
#include "framework/screens/UIMgr.h"
#include "framework/startup/GameLinks.h"
#include "game/GameType.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/config/GameConfigDatabase.h"
#include "screens/LanguageHelper.h"
#include "screens/home/UIHomeItemHandler.h"
#include "services/analytics/GSEventController.h"
#include "services/sdk/ServiceLinks.h"

#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace Zor {

namespace {

// Each link looks up Main::Instance when it is called, not when it is set: the links are set
// during static initialisation, when no main object can be counted on. Without one the caller gets
// null here, or an empty or default value from other links, and must handle it.
void LinkFramework(Framework::GameLinks& links) {
    links.eventBus = []() -> Framework::EventMgr* {
        return Main::Instance ? Main::Instance->eventMgr.get() : nullptr;
    };
    links.screens = []() -> Framework::UIMgr* {
        return Main::Instance ? Main::Instance->uiMgr.get() : nullptr;
    };
    // An empty optional means there is no map, which keeps that case apart from a real radius of
    // 0.
    links.mapRadius = []() -> std::optional<float> {
        const MapManager* map = Main::Instance ? Main::Instance->mapMng.get() : nullptr;
        return map ? std::optional<float>(map->radius) : std::nullopt;
    };
}

void LinkData(DataLinks& links) {
    links.docMgr = []() -> DocMgr* { return Main::Instance ? Main::Instance->docMgr : nullptr; };
    links.bonusCoinCupsInterval = []() -> std::optional<int> {
        const GameConfigDatabase* configs = Main::Instance ? Main::Instance->gameCfgDB : nullptr;
        return configs ? std::optional<int>(configs->toBattleCoinCupsInterval) : std::nullopt;
    };
    links.sceneUnlocked = [](const std::string& sceneId) {
        if (GameConfigDatabase* configs = Main::Instance ? Main::Instance->gameCfgDB : nullptr) {
            // AddNewScene gets a pointer to a list that lives only for this call, so it must copy
            // whatever it keeps.
            const std::vector<std::string> unlocked{sceneId};
            configs->AddNewScene(GameType::NormalFight, &unlocked);
        }
    };
    links.lastTryWeapon = []() -> std::string { return Main::Instance ? Main::Instance->lastTryWeapon : ""; };
    links.guideStepFinished = [](const std::string& step, const std::string& paramData) {
        if (Main::Instance && Main::Instance->gSEventController) {
            Main::Instance->gSEventController->FinishGuideStep(step, paramData);
        }
    };
    links.rewardAdsCounted = [] {
        // Without a home panel there is nothing to redraw, and the call does nothing.
        if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
            hud->Refresh();
        }
    };
}

void LinkServices(ServiceLinks& links) {
    links.mainObject = []() -> engine::GameObject* {
        return Main::Instance ? Main::Instance->gameObject() : nullptr;
    };
    links.gameCount = [] { return Main::Instance ? Main::Instance->CurGameCount : 0; };
    links.text = [](std::string_view id) { return LanguageHelper::GetText(id); };
}

// The result is always true; it exists so that the initialiser of linked can run this function.
bool LinkFoundation() {
    LinkFramework(Framework::GameLinks::Get());
    LinkData(DataLinks::Get());
    LinkServices(ServiceLinks::Get());
    return true;
}

// Initialising this constant does the linking. The order of such initialisers across source files
// is not fixed, so the Get functions must work before other files' globals are ready, and another
// global's initialiser cannot rely on the links being set.
[[maybe_unused]] const bool linked = LinkFoundation();

} // namespace

} // namespace Zor
