/*
 * Builds a counter for each slot that has a character at creation, updates it each frame and
 * destroys it at the close. The counters are clones of one template object, which OnCreate makes
 * and hides and OnClose destroys along with them. A slot that gains its first character after
 * OnCreate gets no counter.
 */
#include "screens/names/UIRoleTopHandler.h"

#include "fighters/role/Player.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "screens/battle/RoleTopHolder.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"

#include <string>

namespace Zor {

namespace {

// Room for every slot of the largest battle.
constexpr size_t kSlotCapacity = 11;

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete RoleTopHolder
// to delete it, and the header only declares that type.
UIRoleTopHandler::UIRoleTopHandler() = default;

UIRoleTopHandler::~UIRoleTopHandler() = default;

void UIRoleTopHandler::OnCreate(engine::GameObject*) {
    roleTopsDic.clear();
    roleTopsDic.reserve(kSlotCapacity);
    // A template left from an earlier OnCreate is destroyed before its reference is overwritten.
    if (engine::GameObject* old = topTemplate.get()) {
        engine::Destroy(old);
    }
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    topTemplate = loader ? loader->InstantiatePrefab(kTopTemplatePath) : nullptr;
    engine::GameObject* source = topTemplate.get();
    if (!source) {
        engine::Log::Error(std::string("UIRoleTop: no counter template ") + kTopTemplatePath);
        return;
    }
    // Switched off before the cloning below, so that the clones start hidden too.
    source->SetActive(false);
    const Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    for (const auto& [idx, slot] : main->playersDic) {
        if (slot && slot->curRole) {
            roleTopsDic.push_back(std::make_unique<RoleTopHolder>(engine::Instantiate(source), slot));
        }
    }
}

void UIRoleTopHandler::OnUpdate(float) {
    for (const std::unique_ptr<RoleTopHolder>& holder : roleTopsDic) {
        // The slot's character is looked up again each frame; while there is none, the counter is
        // not updated.
        if (holder->player && holder->player->curRole) {
            holder->OnUpdate();
        }
    }
}

void UIRoleTopHandler::OnClose() {
    // A counter up at the battle's end would otherwise stand in the air until the scene goes.
    for (const std::unique_ptr<RoleTopHolder>& holder : roleTopsDic) {
        if (engine::GameObject* counter = holder->go.get()) {
            engine::Destroy(counter);
        }
    }
    roleTopsDic.clear();
    if (engine::GameObject* source = topTemplate.get()) {
        engine::Destroy(source);
    }
}

} // namespace Zor
