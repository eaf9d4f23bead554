/*
 * Takes one game from the choice of its scene to the booking of its result. StartLoadScene puts a
 * copied configuration in place and asks for the load; the completion callback launches the
 * StartGameAsync coroutine, which runs GameInit, waits for matching, consent and logo, and then
 * calls StartGame. The flags loadingScene, initScene and isStartGame mark how far this has come,
 * and curGameConfig tells the later steps which kind they serve. A new load stops a start that is
 * still waiting, so two starts do not run side by side. OnGameEnd closes the round and raises
 * GameEndAction last.
 */
#include "game/Main.h"

#include "data/archives/EMatchState.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightGener.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponManager.h"
#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/scenes/SceneMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/startup/LogoController.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"
#include "game/cameras/CameraMng.h"
#include "game/coinround/BonusCoinGameInitPlus.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/config/BaseGameInitPlus.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/home/HomeMgr.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"
#include "services/sdk/SDKMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace Zor {

namespace {

// The root object of a game's scene that carries the round's managers.
constexpr char kSceneConfigName[] = "SceneCfg";
// The row's scene name that leaves the choice of arena to the must-load scene and the configuration.
constexpr char kNoSceneName[] = "null";
constexpr char kMatchingMusic[] = "Assets/ABData/Audios/pipei.ogg";
constexpr char kMatchStartSound[] = "Assets/ABData/Audios/bisaikaishi.ogg";
// The beats between the end of matching, the start sound and the closing of the matching screen.
constexpr float kMatchEnterBeat = 0.5f;
// Matching outlasts the round's initialisation by at least this long.
constexpr double kMinMatchingTail = 0.2;

// Looks at the root objects of the active scene, not at their children; the first match wins and
// null means there is none.
engine::GameObject* FindSceneConfig() {
    for (engine::GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
        if (root->name == kSceneConfigName) {
            return root;
        }
    }
    return nullptr;
}

// Passes a null object through as a null component, so a scene without its configuration object
// yields absent managers instead of a crash.
template <class T> T* ComponentOf(engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

// Whatever can refuse the request is checked before the first flag or pointer changes, so a
// refused call leaves the current game as it was.
std::shared_ptr<engine::SceneLoadOperation> Main::StartLoadScene(GameType type, bool loadSync) {
    if (Framework::SceneMgr::isLoading()) {
        // The pending load keeps its configuration; its completion still arrives.
        engine::Log::Warning("Main: a load of " + std::string(GameTypeName(type)) +
                             " was asked for while another scene loads; refused");
        return nullptr;
    }
    const GameConfig* config = gameCfgDB ? gameCfgDB->GetGameConfig(type) : nullptr;
    if (!config) {
        engine::Log::Error("Main: no game configuration for " + std::string(GameTypeName(type)) +
                           "; nothing loads");
        return nullptr;
    }
    GameConfig clone = config->Clone();
    clone.targetSceneName = ChooseTargetScene(clone);
    // The fallback in ChooseTargetScene hands back a row's scene name unchecked, so the literal
    // "null" can arrive here and counts as no scene.
    if (clone.targetSceneName.empty() || clone.targetSceneName == kNoSceneName) {
        engine::Log::Error("Main: the configuration of " + std::string(GameTypeName(type)) +
                           " names no scene to load; nothing loads");
        return nullptr;
    }
    if (uiMgr) {
        uiMgr->HideUI(Framework::MoveInputUI);
    }
    loadingScene = true;
    isStartGame = false;
    initScene = true;
    // A start still waiting for matching, consent or the logo would otherwise resume later and
    // start its game on top of the new scene.
    StopCoroutine(startGameTask_);
    // The order keeps both raw pointers valid. Moving the unique_ptr leaves the configuration at
    // its address, so lastGameConfig may take curGameConfig's old value, while the copy from two
    // loads back is freed. After home, fight, home, the first home copy is gone and lastGameConfig
    // points at the fight.
    previousGameConfig_ = std::move(loadedGameConfig_);
    lastGameConfig = curGameConfig;
    loadedGameConfig_ = std::make_unique<GameConfig>(std::move(clone));
    curGameConfig = loadedGameConfig_.get();

    // The callbacks hold a Ref instead of this, because the load can outlive the main object; they
    // then do nothing.
    engine::Ref<Main> self(this);
    auto completed = [self] {
        if (Main* main = self.get()) {
            main->OnSceneLoadCompleted();
        }
    };
    auto failed = [self] {
        if (Main* main = self.get()) {
            main->OnSceneLoadFailed();
        }
    };
    std::shared_ptr<engine::SceneLoadOperation> operation;
    if (loadSync) {
        Framework::SceneMgr::LoadSceneSync(curGameConfig->targetSceneName, completed, failed);
    } else {
        operation = Framework::SceneMgr::LoadSceneAsync(curGameConfig->targetSceneName, completed, failed);
    }
    // An accepted load, a synchronous one included, is expected to be pending still when the call
    // returns, so an idle loader here means a refusal.
    if (!Framework::SceneMgr::isLoading()) {
        // The loader refused a scene that does not ship, after its error line.
        OnSceneLoadFailed();
    }
    return operation;
}

// Relies on StartLoadScene having set curGameConfig already. A failed fight asks for home; if home
// fails too, failedType is Home and nothing more is tried, which ends the recursion.
void Main::OnSceneLoadFailed() {
    const GameType failedType = CurGameType();
    engine::Log::Error("Main: the scene " + curGameConfig->targetSceneName + " of " +
                       std::string(GameTypeName(failedType)) + " did not load");
    if (failedType != GameType::Home) {
        StartLoadScene(GameType::Home, false);
    }
}

// An arena battle tries the must-load choice first. Next comes a random pick from the configured
// names, for whichever kind has them, and last, for arena battles, the scene of the opponent row
// for 0 cups.
std::string Main::ChooseTargetScene(const GameConfig& config) {
    std::string sceneName;
    if (config.type == GameType::NormalFight && TryGetMustLoadScene(sceneName)) {
        return sceneName;
    }
    if (!config.sceneNames.empty()) {
        // The index needs a draw that leaves out the upper bound: three names allow 0 to 2.
        return config.sceneNames[engine::Random::Range(0, static_cast<int>(config.sceneNames.size()))];
    }
    if (config.type != GameType::NormalFight) {
        return {};
    }
    const StaticData::SDNormalFightGener* gener = nullptr;
    GetNormalFightAllEnemyIDs(0, gener);
    return gener ? gener->battleSceneName : std::string();
}

// The developer switch outranks the opponent row, and the row outranks the database's must-load
// scene. On false, sceneName is left untouched.
bool Main::TryGetMustLoadScene(std::string& sceneName) {
    if (gm && gm->singleBattleScene) {
        sceneName = gm->singleSceneName;
        return true;
    }
    const StaticData::SDNormalFightGener* gener = nullptr;
    GetNormalFightAllEnemyIDs(PlayerArchive::cups(), gener);
    if (gener && gener->battleSceneName != kNoSceneName) {
        sceneName = gener->battleSceneName;
        return true;
    }
    if (gameCfgDB && !gameCfgDB->mustLoadScene().empty()) {
        sceneName = gameCfgDB->mustLoadScene();
        return true;
    }
    return false;
}

std::vector<std::string> Main::GetNormalFightAllEnemyIDs(int cupCount,
                                                         const StaticData::SDNormalFightGener*& gener) {
    // Despite its name this lookup also writes extraLvl, even for callers that want just the row.
    // Storing the clamped value keeps an excess from piling up: if the table allows 3, an offset
    // of 5 becomes 3, and a later step of -2 gives 1 rather than 3.
    StaticData::SDNormalFightGener::LineUp lineUp = StaticData::SDNormalFightGener::FindLineUp(cupCount, extraLvl);
    gener = lineUp.gener;
    extraLvl = lineUp.extraLvl;
    // A member of a local is not moved on return by itself; without the move the list would be
    // copied.
    return std::move(lineUp.roles);
}

std::shared_ptr<BaseGameInitPlus> Main::GetCurGameInitPlus() const {
    if (CurGameType() != GameType::BonusCoin) {
        return nullptr;
    }
    return std::make_shared<BonusCoinGameInitPlus>();
}

void Main::OnSceneLoadCompleted() {
    const GameType type = CurGameType();
    engine::Log::Info("On Scene Load Complete:" + std::string(GameTypeName(type)));
    // Must come before the new start begins, or countdowns registered by the new round would be
    // wiped with the old ones.
    if (countdownHelper) {
        countdownHelper->Clear();
    }
    loadingScene = false;
    if (gameCfgDB) {
        // Spent by a completed load of whatever kind, even when another scene was chosen over it.
        gameCfgDB->RemoveMustLoadScene();
    }
    // The user's slot outlives the scenes, so a fighter carried over is kept from walking and its
    // pose reset while the round is set up. The slot, its role and the controller may each be
    // missing.
    Role* self = selfBattlePlayer ? selfBattlePlayer->curRole.get() : nullptr;
    if (APRController* apr = self ? self->apr.get() : nullptr) {
        apr->SetCanWalking(false);
        apr->RequireResetPose();
    }
    AdsMgr* ads = AdsMgr::Get();
    if (ads) {
        ads->StartBannerAds(true, "banner");
    }
    // Fights and coin rounds are counted and keep the banner asked for above; other kinds stop the
    // HD banner, hide the message ad and ask for an interstitial.
    if (type == GameType::NormalFight || type == GameType::BonusCoin) {
        ++CurGameCount;
    } else if (ads) {
        ads->StopHDBannerAds();
        ads->HideMessageAD();
        ads->PlayInterstitialAds("game_yxz", {}, false);
    }
    // The handle is kept so that StartLoadScene can stop this start.
    startGameTask_ = StartCoroutine(StartGameAsync());
}

engine::Task Main::StartGameAsync() {
    sceneConfig = FindSceneConfig();
    // A missing object is logged but does not end the start: the managers become null and the
    // later steps skip them.
    if (!sceneConfig) {
        engine::Log::Error("Main: the scene " + curGameConfig->targetSceneName + " has no root object " +
                           kSceneConfigName + "; its game runs without round managers");
    }
    const GameType type = CurGameType();
    needMatching = type != GameType::Home && !firstOpenGame;
    enemyGenerCount = 0;
    if (needMatching) {
        if (type == GameType::BonusCoin) {
            const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
            enemyGenerCount = row ? row->generateCount : 0;
        } else {
            const StaticData::SDNormalFightGener* gener = nullptr;
            // A configuration without scene names uses the row for 0 cups, the same row
            // ChooseTargetScene falls back to.
            GetNormalFightAllEnemyIDs(curGameConfig->sceneNames.empty() ? 0 : PlayerArchive::cups(), gener);
            enemyGenerCount = gener ? gener->generateCount : 0;
        }
        // A constant missing from the table counts as 0; with both missing, matching lasts just
        // the minimum tail after initialisation.
        matchingTime = engine::Random::Range(StaticData::SDConstant::GetFloat("MinMatchingTime").value_or(0),
                                             StaticData::SDConstant::GetFloat("MaxMatchingTime").value_or(0));
        Framework::AudioMgr::PlayBgMusic(kMatchingMusic);
        ShowMatching();
    }
    co_await GameInit();
    if (needMatching) {
        Framework::AudioMgr::StopBgMusic(kMatchingMusic);
        ShowMatchEnterCD();
        // The two beats put the start sound half a second after the entry countdown and close the
        // matching screen half a second after that.
        co_await engine::WaitForSeconds(kMatchEnterBeat);
        Framework::AudioMgr::PlayAudioSync(kMatchStartSound, glm::vec3(0), 1);
        co_await engine::WaitForSeconds(kMatchEnterBeat);
        HideMatching();
    }
    // The awaited condition refers to the frame's own reference: a copy inside the awaited temporary
    // would be destroyed twice by the compiler.
    const engine::Ref<SDKMgr> hub = SDKMgr::instance;
    // Play waits for the consent. If the hub is destroyed meanwhile, the condition turns true as
    // well, so the start cannot hang on it.
    if (hub) {
        co_await engine::WaitUntil([&hub] { return !hub || hub->privacyAgress(); });
    }
    if (Framework::LogoController* logo = Framework::LogoController::instance.get()) {
        logo->SetCanDestory();
        // The condition reads the static reference anew at each check; the raw logo pointer would
        // dangle once the logo is gone.
        co_await engine::WaitUntil([] { return !Framework::LogoController::instance; });
    }
    initScene = false;
    OnGameInitFinished();
    // A game that ended while it started has already begun the next load.
    isStartGame = !loadingScene;
}

// The order matters: the plug-in and the managers are set first, a battle's pools are loaded
// before spawning begins, and the rules' PostInit follows the Init of spawning and map. The
// plug-in comes last and finds the managers ready.
engine::Task Main::GameInit() {
    // The engine's real-time clock: the wall clock in a window, the simulated clock when headless, so
    // a headless run of one seed matches for just as many frames every time.
    const double startTime = engine::Time::realtimeSinceStartup();
    curGameInitPlus = GetCurGameInitPlus();
    engine::GameObject* config = sceneConfig.get();
    mapMng = ComponentOf<MapManager>(config);
    gameResMng = ComponentOf<GameResMng>(config);
    gameRuleMng = ComponentOf<GameRuleMng>(config);
    if (HomeMgr* home = CurGameType() == GameType::Home ? HomeMgr::instance.get() : nullptr) {
        home->Init();
    }
    if (CurGameType() == GameType::NormalFight && poolMgrCollection) {
        co_await poolMgrCollection->PreLoadBattle();
    }
    // The pointer is taken from its Ref after the wait above, since a manager may be destroyed
    // while the coroutine is suspended.
    if (GameRuleMng* rules = gameRuleMng.get()) {
        rules->Init(curGameConfig->ruleID);
    }
    if (GameResMng* spawning = gameResMng.get()) {
        spawning->Init();
    }
    if (MapManager* map = mapMng.get()) {
        map->Init();
    }
    if (GameRuleMng* rules = gameRuleMng.get()) {
        rules->PostInit();
    }
    // The local shared_ptr keeps the plug-in alive across the wait, even if curGameInitPlus is
    // replaced meanwhile.
    if (std::shared_ptr<BaseGameInitPlus> plus = curGameInitPlus) {
        co_await plus->PostInit();
    }
    if (needMatching) {
        // Initialisation counts towards the matching time. With 5 seconds drawn and 2 spent, 3
        // remain; with 6 spent the difference is -1 and the 0.2 second tail applies.
        const double spent = engine::Time::realtimeSinceStartup() - startTime;
        co_await engine::WaitForSeconds(static_cast<float>(std::max(kMinMatchingTail, matchingTime - spent)));
    }
}

void Main::OnGameInitFinished() {
    StartGame();
    if (gm && gm->userGMPanel && uiMgr) {
        uiMgr->OpenUISync(Framework::GMUI);
    }
}

void Main::StartGame() {
    if (MapManager* map = mapMng.get()) {
        map->OnGameStart();
    }
    if (GameResMng* spawning = gameResMng.get()) {
        spawning->OnGameStart();
    }
    if (GameRuleMng* rules = gameRuleMng.get()) {
        rules->OnGameStart();
    }
    if (cameraMng) {
        cameraMng->OnGameStart();
    }
    if (CurGameType() != GameType::Home && gSEventController) {
        gSEventController->SendEnterBattle();
    }
    // Cleared by a start of whatever kind, home included, so a run that begins at home already
    // shows matching for its first fight.
    firstOpenGame = false;
}

void Main::OnGameEnd() {
    const GameType type = CurGameType();
    // Both counts are read before the managers are told of the end, so their clean-up cannot alter
    // the rank. The rank is fighters minus dead: 8 fighters with 7 dead give 1, with 5 dead give
    // 3.
    const GameResMng* spawning = gameResMng.get();
    const int fighters = spawning ? static_cast<int>(spawning->mainRoles.size()) : 0;
    const int dead = gameRuleMng ? gameRuleMng->deadRoleCount : 0;
    if (type == GameType::NormalFight) {
        // A set match holds for one fight: rank 1 makes its award due, and the choice is dropped
        // whatever the result.
        if (sdMatch) {
            if (gSEventController) {
                gSEventController->SendMatch(sdMatch->id, fighters - dead);
            }
            if (fighters - dead <= 1) {
                WeaponArchives::ChangeWeaponMatchState(sdMatch->id, EMatchState::WaitAward);
            }
            sdMatch = nullptr;
        }
        lastTryWeapon.clear();
    }
    // Without the user's slot or a configuration the end stops here: the match and the trial
    // weapon are settled, but no manager is told and GameEndAction is not raised.
    if (!selfBattlePlayer || !curGameConfig) {
        return;
    }
    if (MapManager* map = mapMng.get()) {
        map->OnGameEnd();
    }
    if (GameResMng* round = gameResMng.get()) {
        round->OnGameEnd();
    }
    if (type == GameType::BonusCoin) {
        if (GRBattleCoinPlus* coinRound = GRBattleCoinPlus::Current()) {
            coinRound->OnGameEnd();
        }
        if (uiMgr) {
            uiMgr->CloseUI(Framework::BattleCoinUI);
        }
    }
    Framework::AudioMgr::ClearAll();
    if (type == GameType::NormalFight) {
        // The user's win finished this battle's guide step already: one battle is one step.
        if (!gameRuleMng || !gameRuleMng->isSelfWin) {
            PlayerArchive::FinishGuideBattle();
        }
        if (uiMgr) {
            uiMgr->CloseUI(Framework::BattleUI);
            uiMgr->CloseUI(Framework::RoleTopUI);
            uiMgr->CloseUI(Framework::UINamePanel);
        }
        PlayerArchive::AddBattleCnt();
        selfLastRank = fighters - dead;
        if (gSEventController) {
            gSEventController->SendRank(selfLastRank);
            gSEventController->SendFinishBattle();
        }
    }
    if (weaponMng) {
        weaponMng->OnGameEnd();
    }
    if (poolMgrCollection) {
        poolMgrCollection->OnGameEnd();
    }
    // Raised last, so listeners find the rank booked and the round's managers, weapons and pools
    // already told. The type was saved at the top and stays that of the ended game even if a
    // listener begins the next load.
    GameEndAction.Invoke(type);
}

} // namespace Zor
