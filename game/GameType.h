#pragma once

#include <string_view>

namespace Zor {

// The kind of game the player is in.
enum class GameType { Null = 0, Home = 1, NormalFight = 2, BonusCoin = 3 };

// The type's name as the logs print it.
constexpr std::string_view GameTypeName(GameType type) {
    switch (type) {
    case GameType::Home:
        return "Home";
    case GameType::NormalFight:
        return "NormalFight";
    case GameType::BonusCoin:
        return "BonusCoin";
    case GameType::Null:
        break;
    }
    return "Null";
}

} // namespace Zor
