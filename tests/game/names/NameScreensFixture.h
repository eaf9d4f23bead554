#pragma once

#include "tests/game/rounds/RoundFixture.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/LanguageHelper.h"
#include "screens/names/UINamePanelHandler.h"

#include "engine/core/Color.h"

#include <array>

namespace Zor {

// A round on the shipped content with the name screens' own handles: the name panel, and the slots
// coloured the way the battle screen's arrows colour them.
class NameScreensFixture : public RoundFixture {
protected:
    static constexpr std::array<engine::Color, 4> kSlotColours{
        engine::Color{1, 0.2f, 0.2f, 1}, engine::Color{0.2f, 1, 0.2f, 1}, engine::Color{0.2f, 0.4f, 1, 1},
        engine::Color{1, 0.9f, 0.1f, 1}};

    static UINamePanelHandler* Panel() { return UINamePanelHandler::Get(); }
    static Framework::UIMgr* Screens() { return MainObject() ? MainObject()->uiMgr.get() : nullptr; }

    // Each slot in index order gets the next colour of the list; later ones none.
    static void ColourSlots() {
        size_t i = 0;
        for (const auto& [idx, slot] : MainObject()->playersDic) {
            if (i < kSlotColours.size()) {
                slot->playerColor = kSlotColours[i++];
            }
        }
    }
    static bool SelfLanded() {
        const Role* self = Self();
        return self && self->isInit && !self->isLeafing;
    }
    static bool Shown(const engine::Component* widget) {
        return widget && widget->gameObject()->activeInHierarchy();
    }
    // The language as the start scene's main object sets it: the game's own setting, which the
    // fighters' names follow, and the text lookup's copy of it.
    static void SetGameLanguage(ELanguageType language) {
        if (Main* main = MainObject()) {
            main->languageType = static_cast<int>(language);
        }
        LanguageHelper::SetLaunguage(language);
    }
    // The fighters of the round that have a name, so a label.
    static std::vector<Role*> Named() {
        std::vector<Role*> named;
        for (const auto& role : Spawning()->mainRoles) {
            if (role && !role->roleName.empty()) {
                named.push_back(role.get());
            }
        }
        return named;
    }
};

} // namespace Zor
