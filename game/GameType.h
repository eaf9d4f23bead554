#pragma once

namespace Zor {

// The kind of game the player is in.
enum class GameType { Null = 0, Home = 1, NormalFight = 2, BonusCoin = 3 };

} // namespace Zor
