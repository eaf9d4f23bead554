#pragma once

#include "game/GameType.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Framework {
class CountdownHelper;
class EventMgr;
class UIMgr;
class ResourceManager;
} // namespace Framework

namespace Zor {

class CameraMng;
class DocMgr;
class GM;
class MapManager;
class Player;
class PoolMgrCollection;
class WeaponManager;
class WeaponsDatabase;
struct GameConfig;

// The persistent main object: every subsystem reaches the long-lived managers and the round's
// managers through Main::Instance.
class Main : public engine::Behaviour {
public:
    Main();
    ~Main() override;

    void Awake() override;

    // The main object of the run; null once it is destroyed.
    static engine::Ref<Main> Instance;

    // The countdowns of the run, a component on this object.
    Framework::CountdownHelper* countdownHelper = nullptr;
    // The loader of all content by asset path, a component on this object.
    Framework::ResourceManager* resMng = nullptr;
    // The event bus of the run.
    std::unique_ptr<Framework::EventMgr> eventMgr;
    // The screen manager of the run.
    std::unique_ptr<Framework::UIMgr> uiMgr;
    // The player's documents, a component on this object.
    DocMgr* docMgr = nullptr;
    // The weapon the user is trying in the current arena battle; empty when none.
    std::string lastTryWeapon;
    // The round's map manager, replaced at every scene load; may be absent.
    engine::Ref<MapManager> mapMng;
    // The weapons and the combat layers, a component on this object.
    WeaponsDatabase* weaponDB = nullptr;
    // The weapons lying on the arena's ground, a component on this object.
    WeaponManager* weaponMng = nullptr;
    // The developer switches, a component on this object.
    GM* gm = nullptr;
    // The configuration of the game now running and of the one just left; null before the first game.
    const GameConfig* curGameConfig = nullptr;
    const GameConfig* lastGameConfig = nullptr;
    // An arena battle has started: drop-in over, judging on.
    bool isStartGame = false;
    // The cameras of the run, a component on this object.
    CameraMng* cameraMng = nullptr;
    // The pools of bullets, effects and diamonds, a component on this object.
    PoolMgrCollection* poolMgrCollection = nullptr;
    // The user's player slot, made once for the whole run.
    std::unique_ptr<Player> selfBattlePlayer;
    // The player slots of the current game by index, filled by whoever makes them (the test arena for
    // now); the slots are owned there, and their maker removes them before they go.
    std::map<int32_t, Player*> playersDic;
    // The language the texts are shown in: 0 Chinese, 1 English.
    int languageType = 0;
    // The weapon the user's fighter took first in this battle.
    std::string battleInitWeaponID;
    // True during the first game since launch.
    bool firstOpenGame = true;
    // The user's rank in the last battle.
    int selfLastRank = 0;

    // The type of the game now running; Null without a main object or a running game.
    static GameType CurGameType();
    // The run's countdowns; null without a main object (tests build only what they need).
    static Framework::CountdownHelper* Countdowns();
    // Removes a live countdown of the run and marks its id as none (-1).
    static void RemoveCountdown(int32_t& idx);
    // Registers a one-shot countdown of the run; -1 when there is no countdown helper.
    static int32_t RegistCountdown(float seconds, const Framework::CountdownCallback& callback);

private:
    // Countdown records made at start-up, enough for every timed state of a full arena.
    static constexpr int kCountdownRecords = 200;

    // The component of that type on this object, added with its defaults when the scene has none.
    template <class T> T* FindOrAdd();
};

} // namespace Zor
