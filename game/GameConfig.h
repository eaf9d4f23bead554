#pragma once

#include "game/GameType.h"

#include "engine/serial/Fields.h"

#include <string>
#include <vector>

namespace Zor {

// The configuration of one kind of game: the scenes that can host it, the rule row that judges it and
// the kind that follows it. A scene load works on a copy, so a running game may change its own next
// kind without touching the database.
struct GameConfig {
    GameConfig() = default;
    // A configuration of that kind with nothing else set, as stand-in rounds and tests make one.
    explicit GameConfig(GameType kind) : type(kind) {}

    void Fields(engine::FieldVisitor& visitor) {
        visitor("type", type);
        visitor("sceneNames", sceneNames);
        visitor("targetSceneName", targetSceneName);
        visitor("ruleID", ruleID);
        visitor("nextType", nextType);
    }

    // A new record with the same values and a list of its own.
    GameConfig Clone() const { return *this; }

    // The kind this configures.
    GameType type = GameType::Null;
    // The scenes that can host this kind.
    std::vector<std::string> sceneNames;
    // The scene chosen for the current load; written on the copy.
    std::string targetSceneName;
    // The SDGameRule row that judges the game.
    std::string ruleID;
    // The kind loaded when this game ends.
    GameType nextType = GameType::Null;
};

} // namespace Zor
