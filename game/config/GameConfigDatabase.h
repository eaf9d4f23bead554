#pragma once

#include "game/GameConfig.h"

#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace Zor {

// The game configurations, a component on the main object: one per kind of game, the arenas that
// battle cards unlocked added to the arena battle's scenes, and the must-load scene that the next
// arena battle loads, kept together with its copy in the user-info document.
class GameConfigDatabase : public engine::Component {
public:
    // The shipped configurations, read by Init when the scene data lists none.
    static constexpr const char* kConfigPath = "Assets/ABData/Config/GameConfig.json";

    void Fields(engine::FieldVisitor& visitor) override;

    // Builds the look-up, adds the unlocked arenas and reads the stored must-load scene; once, at
    // start-up, after the documents are loaded.
    void Init();
    // Appends each name the kind's scenes lack; for arena battles each name in turn also becomes the
    // must-load scene, so the last one stays. Nothing for an absent list.
    void AddNewScene(GameType type, const std::vector<std::string>* sceneNames);
    // The must-load scene, here and in the saved user-info document.
    void SetMustLoadScene(const std::string& name);
    void RemoveMustLoadScene();
    const std::string& mustLoadScene() const { return mustLoadScene_; }

    // The configuration of a kind; null, without a line, when there is none.
    const GameConfig* GetGameConfig(GameType type) const;

    // The kind the scene data names first; not read.
    GameType initGameType = GameType::Null;
    // Placed home furniture can be pushed about.
    bool homeItemCanMove = true;
    // The configurations, one per kind.
    std::vector<GameConfig> gameCfgsList;
    // Look-up by kind into gameCfgsList, built by Init.
    std::map<GameType, GameConfig*> gameCfgsDic;
    // Cups that fill the coin-round meter.
    int toBattleCoinCupsInterval = 20;

private:
    // Reads gameCfgsList from the shipped configurations; false, after an error line, when it cannot.
    bool LoadShippedConfigs();

    // The scene the next arena battle loads; empty when none.
    std::string mustLoadScene_;
};

} // namespace Zor
