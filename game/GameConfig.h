#pragma once

#include "game/GameType.h"

namespace Zor {

// The configuration of one kind of game.
struct GameConfig {
    // The kind of game this configures.
    GameType type = GameType::Null;
};

} // namespace Zor
