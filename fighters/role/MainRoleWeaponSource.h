#pragma once

#include "game/GameType.h"

#include <string>

namespace Zor {

// What the first weapon of a fighter depends on besides the character: the game and the user's
// stored choices.
struct MainRoleWeaponSource {
    // The game now starting.
    GameType gameType = GameType::Null;
    // The weapon the user is trying in this arena battle; empty when none.
    std::string lastTryWeapon;
    // The user's weapon in use; empty when none.
    std::string curUseWeapon;
    // The user's stored big coin pusher; empty when none.
    std::string bigTuiTui;
};

} // namespace Zor
