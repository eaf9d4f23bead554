#pragma once

#include "game/GameType.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"
#include "framework/util/EChannelType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SceneLoadOperation;
} // namespace engine

namespace Framework {
class CountdownHelper;
class EventMgr;
class PreLoadSceneMgr;
class PrivacyController;
class ResourceManager;
class UIMgr;
} // namespace Framework

namespace StaticData {
class SDMatch;
class SDNormalFightGener;
} // namespace StaticData

namespace Zor {

class AIMng;
class BaseGameInitPlus;
class BodyPartDatabase;
class CameraMng;
class DocMgr;
class GameConfigDatabase;
class GameResMng;
class GameRuleMng;
class GM;
class GSEventController;
class InputMng;
class MapManager;
class Player;
class PoolMgrCollection;
class WeaponManager;
class WeaponsDatabase;
struct GameConfig;

// The persistent main object: it starts the game (data, managers, screens, then consent, network,
// publisher login, real-name step, logo and the first scene), drives the round's managers every frame
// and physics step, and carries what lives across games. Every subsystem reaches the long-lived
// managers and the round's managers through Main::Instance.
class Main : public engine::Behaviour {
public:
    Main();
    ~Main() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The main object of the run; null once it is destroyed.
    static engine::Ref<Main> Instance;

    // Weapon rows, physics layer numbers and masks, a component on this object.
    WeaponsDatabase* weaponDB = nullptr;
    // Body-part items, a component on this object.
    BodyPartDatabase* bodyPartDB = nullptr;
    // The game configurations, a component on this object; null until that database exists.
    GameConfigDatabase* gameCfgDB = nullptr;
    // The countdowns of the run, a component on this object; it reads null once destroyed, so what is
    // torn down after it (the screens' handlers) finds no countdowns to remove.
    engine::Ref<Framework::CountdownHelper> countdownHelper;
    // The weapons lying on the arena's ground, a component on this object.
    WeaponManager* weaponMng = nullptr;
    // The round's arena, replaced at every scene load; may be absent.
    engine::Ref<MapManager> mapMng;
    // The round's spawning manager, replaced at every scene load; may be absent.
    engine::Ref<GameResMng> gameResMng;
    // The round's rule manager, replaced at every scene load; may be absent.
    engine::Ref<GameRuleMng> gameRuleMng;
    // The cameras of the run, a component on this object.
    CameraMng* cameraMng = nullptr;
    // The input axis names per player slot, a component on this object.
    InputMng* inputMng = nullptr;
    // The loader of all content by asset path, a component on this object.
    Framework::ResourceManager* resMng = nullptr;
    // The background scene switcher, a component on this object; kept, not used further.
    Framework::PreLoadSceneMgr* sceneMgr = nullptr;
    // The pools of bullets, effects and diamonds, a component on this object.
    PoolMgrCollection* poolMgrCollection = nullptr;
    // The AI handler factory, made at start-up.
    std::shared_ptr<AIMng> aiMng;
    // The store the build is made for; the logo fade and the home screen read it.
    Framework::EChannelType channelType = Framework::EChannelType::None;
    // The player's documents, a component on this object.
    DocMgr* docMgr = nullptr;
    // The event bus of the run.
    std::unique_ptr<Framework::EventMgr> eventMgr;
    // The screen manager of the run.
    std::unique_ptr<Framework::UIMgr> uiMgr;
    // The developer switches, a component on this object.
    GM* gm = nullptr;
    // The producer of the game's analytics events, made by the creation step; null in runs that do not
    // boot the game.
    std::shared_ptr<GSEventController> gSEventController;
    // A scene is loading: the frame and physics dispatch do nothing meanwhile.
    bool loadingScene = true;
    // True during the first game since launch: no matching screen, no matching wait.
    bool firstOpenGame = true;
    // From the start of a scene load until just before its game starts; the user's character is
    // stepped by this object meanwhile.
    bool initScene = false;
    // The battle HUD shows the defence ring.
    bool showDefense = false;
    // The game of the loaded scene has started: drop-in over, judging on.
    bool isStartGame = false;
    // The start-up logo is still running: a resume shows no splash advertisement.
    bool isGameSplashing = true;
    // The start-up splash was used.
    bool useSplash = true;
    // The matching screen runs for the coming game.
    bool needMatching = false;
    // The user's finishing rank in the last fight.
    int selfLastRank = 0;
    // Fighters in the last fight; picks the home coin drop.
    int lastFightPlayerCount = 0;
    // The grade index last shown to the player.
    int lastGradeIndex = 0;
    // The weapon the user's fighter took first in this battle, given back on returning home.
    std::string battleInitWeaponID;
    // The weapon the user is trying in the coming or current fight; empty when none.
    std::string lastTryWeapon;
    // The language the texts are shown in, an ELanguageType value: 0 Chinese, 1 English.
    int languageType = 0;
    // The configuration of the game now running and of the one just left; null before the first game.
    GameConfig* curGameConfig = nullptr;
    GameConfig* lastGameConfig = nullptr;
    // The loaded scene's object "SceneCfg", found at game start.
    engine::Ref<engine::GameObject> sceneConfig;
    // The mode's initialisation plug-in of the round; null for modes without one.
    std::shared_ptr<BaseGameInitPlus> curGameInitPlus;
    // The user's player slot, made once for the whole run.
    std::unique_ptr<Player> selfBattlePlayer;
    // Raised at every game end with the type of the game that ended.
    Framework::MulticastAction<GameType> GameEndAction;
    // Game time of the last speed-up offer at home.
    float lastDisplaySpeedWeaponTime = -100;
    // Difficulty offset of the opponent rows; lives for the run only.
    int extraLvl = 0;
    // Wins in a row counted for the difficulty step.
    int winTimes = 0;
    // The set match chosen for the coming fight; null when none.
    const StaticData::SDMatch* sdMatch = nullptr;
    // Completed loads of a fight or coin-round scene.
    int CurGameCount = 0;
    // The drawn duration of the matching screen, in seconds.
    float matchingTime = 0;
    // Opponents announced to the matching screen.
    int enemyGenerCount = 0;
    // Coins and diamonds the user won in the last coin round.
    int bonusEatCoinCount = 0;
    int bonusEatDiamondCount = 0;

    // The player slots of the current game by index, filled by whoever makes them (the spawning manager,
    // or the fighter test arena); the slots are owned there, and their maker removes them before they go.
    std::map<int32_t, Player*> playersDic;
    // This object starts the game: the whole creation step and the start-up sequence run. Off (tests,
    // the fighter test arena), it makes only the managers the fighters need. Scene data.
    bool bootGame = false;

    // The creation step ran to its end; false after a table or document failed to load.
    bool created() const { return created_; }

    // A toast on the notice screen; nothing while that screen is not registered.
    void ShowMsg(const std::string& msg);
    // Opens the matching screen and announces the matching time and the player count.
    void ShowMatching();
    // Announces that matching is over and the entry countdown started.
    void ShowMatchEnterCD();
    void HideMatching();
    void SetSDMatch(const StaticData::SDMatch* match) { sdMatch = match; }
    void SetLastTryWeapon(const std::string& weapon) { lastTryWeapon = weapon; }
    void ToggleShowDefense(bool val) { showDefense = val; }
    void SetBonusEndData(int coinCount, int diamondCount);
    // Schedules today's evening reminder, after removing every earlier one.
    void InitNotify();
    void NotifyWeapon() {}
    void SetGrade(int grade) { lastGradeIndex = grade; }
    void ChangeExtraLvl(int lvl) { extraLvl += lvl; }
    void ResetWinTimes();
    // The difficulty step after a fight, with the cups stored after its award: a win with more than
    // kDifficultyCups cups counts, and from the second counted win on each raises extraLvl by 1; a rank
    // of 3 or worse resets the count and lowers extraLvl by 2; any other result changes neither.
    void StepDifficulty(int rank, int cups);
    // The stored cups above which a win counts for the difficulty step.
    static constexpr int kDifficultyCups = 14;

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

    // The creation step in its fixed order; false, after one error line, when start-up data failed.
    bool Create();
    // The part of the creation step a main object without bootGame runs: the managers the fighters use.
    void CreateFighterManagers();
    // Every completed scene load ends the countdowns of the scene before.
    void OnAnySceneLoaded();

    // Waits for the privacy consent and the network, runs the publisher's post-initialisation and
    // login, then the real-name step, which ends in StartSplash.
    engine::Task AfterPrivacyAgreed();
    // Shows the start-up logo and fades it; OnLogoEnd follows.
    void StartSplash();
    void OnLogoEnd();
    // Loads the first scene a frame after the logo ended.
    engine::Task IEOnLogoEnd();

    // The frame steps of the round's managers and of the user's character while its scene initialises.
    void DispatchFrame(float dt);

    // The component of that type on this object, added with its defaults when the scene has none.
    template <class T> T* FindOrAdd();
    // The component of that type on this object, or null.
    template <class T> T* Fetch();

    // The creation step ran to its end.
    bool created_ = false;
    // The engine subscription that clears countdowns at each scene load; 0 when none.
    int sceneLoadedSubscription_ = 0;
    // The consent dialog's controller while consent is awaited.
    std::unique_ptr<Framework::PrivacyController> privacyController_;
    // The notice shown while the network is unreachable at start-up.
    engine::Ref<engine::GameObject> networkError_;

    // ---- The road of a game (MainRoad.cpp): a kind's scene loads, the round's managers are found on
    // its "SceneCfg" object and started, and the game's end loads the kind that follows.
public:
    // Loads the scene chosen for the kind on a copy of its configuration: the asynchronous load's
    // operation, or null for a load at once and when nothing was started (no configuration or scene).
    std::shared_ptr<engine::SceneLoadOperation> StartLoadScene(GameType type, bool loadSync);
    // The completed load: countdowns ended, the must-load scene spent, the game's start under way.
    void OnSceneLoadCompleted();
    // Finds the scene's managers, shows matching while the round initialises, then starts the game.
    engine::Task StartGameAsync();
    // Initialises the round's managers and the kind's plug-in; with matching, waits out its time.
    engine::Task GameInit();
    void OnGameInitFinished();
    void StartGame();
    // Tells the round's managers that the game ended and books its results.
    void OnGameEnd();
    // The arena the coming arena battle must load: the opponent row's own scene, else the must-load
    // scene; false when neither names one.
    bool TryGetMustLoadScene(std::string& sceneName);
    // A new initialisation plug-in for the current kind; null for kinds without one.
    std::shared_ptr<BaseGameInitPlus> GetCurGameInitPlus() const;
    // The opponents' role ids for a cup count, from the row extraLvl rows past the matching one (extraLvl
    // is clamped to the table); gener is the matching row, whose counts apply, or the last row.
    std::vector<std::string> GetNormalFightAllEnemyIDs(int cupCount,
                                                       const StaticData::SDNormalFightGener*& gener);

private:
    // The scene a load of the copy's kind goes to; empty when the configuration names none.
    std::string ChooseTargetScene(const GameConfig& config);
    // A load that failed falls back to the home island, once.
    void OnSceneLoadFailed();

    // The copies the road loaded with; curGameConfig and lastGameConfig point at them.
    std::unique_ptr<GameConfig> loadedGameConfig_;
    std::unique_ptr<GameConfig> previousGameConfig_;
    // The start of the loaded scene's game, stopped when another load begins first.
    engine::Coroutine startGameTask_;
};

} // namespace Zor
