/*
 * Boots the game and drives its frame. Awake either runs Create, the full start-up, or, with
 * bootGame off, makes the fighter managers alone. After a full creation Start launches a coroutine
 * that waits for consent, network and login, then hands over to the logo, whose end loads the
 * first scene. From then on the frame callbacks pass control to the rules, spawning, map and
 * screens. Managers are kept as members and reached through Instance; several can be absent, which
 * is why the callers test them for null.
 */
#include "game/Main.h"

#include "ai/controller/AIMng.h"
#include "data/archives/AdsArchive.h"
#include "data/archives/Archives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/input/InputMng.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "framework/notify/NotifyMgr.h"
#include "framework/resources/ResourceManager.h"
#include "framework/scenes/PreLoadSceneMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/startup/LogoController.h"
#include "framework/time/NTPMgr.h"
#include "game/Const.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"
#include "game/startup/PrivacyController.h"
#include "game/startup/ScreenRegistry.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/UINoticeHandler.h"
#include "screens/settings/UISettingHandler.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"
#include "services/sdk/DorvikLogin.h"
#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"

#include "engine/core/Application.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"
#include "engine/ui/events/EventSystem.h"

#include <string>
#include <vector>

namespace Zor {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr char kPrivacyPath[] = "Assets/ABData/Prefabs/UI/UIPrivacy";
constexpr char kNetworkErrorPath[] = "Assets/ABData/Prefabs/UI/NetworkError";
constexpr char kLogoPath[] = "Assets/ABData/Prefabs/UI/Logo";
// The evening reminder: its text key and the hour and minute of the day it is due.
constexpr char kNotifyTextKey[] = "tuisong_1";
constexpr int kNotifyHour = 19;
constexpr int kNotifyMinute = 45;
// What the unlock-everything switch hands a player who has not played the first battle yet.
constexpr int kUnlockAllGold = 900000;
constexpr int kUnlockAllDiamonds = 900000;
constexpr int kUnlockAllCups = 10000;

// The publisher bridge of the run's platform hub; null without a hub.
DorvikMgr* Dorvik() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub ? hub->dorvikMgr.get() : nullptr;
}

bool NetworkReachable() {
    // Any kind of connection counts as reachable. The start-up coroutine also passes this function
    // to WaitUntil as its condition.
    return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

// One line of the creation step's trace in the log.
void Trace(const std::string& step) {
    engine::Log::Info("[Startup] " + step);
}

// Logs the one line that ends the creation step.
bool StartupStops(const std::string& what) {
    engine::Log::Error("Main: " + what + "; start-up stops and the game exits");
    // Create returns this value straight to Awake, which then quits the application.
    return false;
}

} // namespace

engine::Ref<Main> Main::Instance;

Main::Main() = default;

Main::~Main() = default;

void Main::Fields(engine::FieldVisitor& visitor) {
    visitor("languageType", languageType);
    visitor("bootGame", bootGame);
}

void Main::Awake() {
    const Main* running = Instance.get();
    // Only a main object already in the persistent scene wins over this one. One that was never
    // moved there, as in a scene run with bootGame off, is replaced as Instance by the newcomer.
    if (running && running != this &&
        running->gameObject()->scene() == &engine::Runtime::Get().persistentScene()) {
        // A later scene brought its own main object; the persistent one keeps the run.
        SetEnabled(false);
        // created_ is still false here, so if Start does run on the duplicate, it begins no second
        // start-up.
        engine::Destroy(gameObject());
        return;
    }
    // This path leaves created_ false, so Start does nothing: no consent, login or logo. The
    // screen manager, event bus and documents are not made either, and the methods below skip the
    // work that needs them.
    if (!bootGame) {
        Instance = this;
        CreateFighterManagers();
        return;
    }
    created_ = Create();
    if (!created_) {
        engine::Application::Quit();
    }
}

// Order matters here: the tables come before the managers that follow, the documents before
// anything that asks an archive, and the screen manager before the screens are registered on it.
// Returns false when a static table or a player document fails to load; a missing component is
// tolerated and its setup skipped.
bool Main::Create() {
    channelType = Framework::EChannelType::Dorvik;
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    LanguageHelper::SetLaunguage(static_cast<ELanguageType>(languageType));
    SDKMgr* hub = Fetch<SDKMgr>();
    if (!hub) {
        engine::Log::Error("Main: the main object carries no SDKMgr; the platform services run without the bridge");
        hub = gameObject()->AddComponent<SDKMgr>();
    }
    hub->Init();
    gm = Fetch<GM>();
    // Taps reach the screens only through an event system; it lives as long as the main object.
    FindOrAdd<engine::EventSystem>();
    engine::DontDestroyOnLoad(gameObject());
    // From here on the static helpers can find this object; until countdownHelper is set as well,
    // RegistCountdown still answers -1.
    Instance = this;
    Trace("platform services set up, main object kept across scenes");
    // Fetch adds nothing, so a component missing from the main object leaves the member null. That
    // is the reason for the check before each Init below.
    resMng = Fetch<Framework::ResourceManager>();
    if (resMng) {
        resMng->Init();
    }
    const std::vector<std::string>& tables = Framework::StaticDataLoader::StartupTableNames();
    if (!Framework::StaticDataLoader::InitStaticData(tables, Const::STATIC_DATA_PATH)) {
        return StartupStops("a static table did not load");
    }
    Trace("static tables loaded: " + std::to_string(tables.size()));
    uiMgr = std::make_unique<Framework::UIMgr>();
    eventMgr = std::make_unique<Framework::EventMgr>();
    countdownHelper = Fetch<Framework::CountdownHelper>();
    if (countdownHelper) {
        countdownHelper->Init(kCountdownRecords);
    }
    Trace("screen manager, event bus and countdown pool made");
    weaponDB = Fetch<WeaponsDatabase>();
    bodyPartDB = Fetch<BodyPartDatabase>();
    weaponMng = Fetch<WeaponManager>();
    inputMng = Fetch<InputMng>();
    gameCfgDB = Fetch<GameConfigDatabase>();
    sceneMgr = Fetch<Framework::PreLoadSceneMgr>();
    poolMgrCollection = Fetch<PoolMgrCollection>();
    docMgr = Fetch<DocMgr>();
    cameraMng = Fetch<CameraMng>();
    gSEventController = std::make_shared<GSEventController>();
    aiMng = std::make_shared<AIMng>();
    if (bodyPartDB) {
        bodyPartDB->Init();
    }
    if (weaponDB) {
        weaponDB->Init();
    }
    if (inputMng) {
        inputMng->Init();
    }
    Trace("weapon and body-part databases and input set up");
    if (docMgr) {
        if (!docMgr->LoadAllDocument("")) {
            return StartupStops("a player document could not be read");
        }
        // The archives are set up only after every document has loaded, and the privacy question
        // below relies on both steps.
        Archives::Init();
        Trace("player documents loaded");
    }
    // Without documents there is no record of consent, so the run counts as a first entry, just as
    // it does when the record says consent was not given.
    if (!docMgr || !PlayerArchive::privacy()) {
        hub->firstEnter = true;
    }
    if (gameCfgDB) {
        gameCfgDB->Init();
    }
    if (poolMgrCollection) {
        poolMgrCollection->Init();
    }
    Trace("game configurations and pools set up");
    Trace("screens registered: " + std::to_string(ScreenRegistry::RegisterAll(*uiMgr)));
    if (docMgr) {
        // Once the notice screen is registered its queue keeps the toast until the screen opens.
        docMgr->SetSaveFailedCallback(
            Framework::Callback<>(this, [this] { ShowMsg(LanguageHelper::GetText("UINotice_SaveFailed")); }));
    }
    lastGradeIndex = UISettingHandler::GetCurGradeIndex();
    Trace("grade index " + std::to_string(lastGradeIndex));
    // The handler captures this object, so the id is kept for OnDestroy to unsubscribe with; 0
    // stands for no subscription.
    sceneLoadedSubscription_ =
        engine::SceneManager::AddSceneLoaded([this](const std::string&) { OnAnySceneLoaded(); });
    return true;
}

// Unlike Create, this adds whichever of these components the scene object lacks, so each Init can
// be called without a null check.
void Main::CreateFighterManagers() {
    // The loader's settings may come with the scene object; without them it runs on its defaults.
    resMng = FindOrAdd<Framework::ResourceManager>();
    resMng->Init();
    countdownHelper = FindOrAdd<Framework::CountdownHelper>();
    countdownHelper->Init(kCountdownRecords);
    gm = FindOrAdd<GM>();
    weaponDB = FindOrAdd<WeaponsDatabase>();
    weaponDB->Init();
    bodyPartDB = FindOrAdd<BodyPartDatabase>();
    bodyPartDB->Init();
    weaponMng = FindOrAdd<WeaponManager>();
    poolMgrCollection = FindOrAdd<PoolMgrCollection>();
    cameraMng = FindOrAdd<CameraMng>();
    aiMng = std::make_shared<AIMng>();
}

void Main::OnAnySceneLoaded() {
    // The pool is cleared at each scene load, so a countdown registered in one scene should not be
    // counted on in the next.
    if (countdownHelper) {
        countdownHelper->Clear();
    }
}

void Main::OnDestroy() {
    if (sceneLoadedSubscription_ != 0) {
        engine::SceneManager::RemoveSceneLoaded(sceneLoadedSubscription_);
        sceneLoadedSubscription_ = 0;
    }
}

void Main::Start() {
    // False for a duplicate, for a scene run without the boot and after a failed creation; none of
    // them may enter the start-up sequence.
    if (!created_) {
        return;
    }
    SDKMgr* hub = SDKMgr::instance.get();
    if (hub && !hub->privacyAgress()) {
        // Held as a member because the dialog is answered long after Start has returned.
        privacyController_ = std::make_unique<Framework::PrivacyController>(
            Framework::Callback<>::Bind<&SDKMgr::RequestPrivacy>(hub));
        engine::GameObject* dialog = resMng ? resMng->InstantiatePrefab(kPrivacyPath) : nullptr;
        if (dialog) {
            privacyController_->Show(dialog);
        } else {
            engine::Log::Error(std::string("Main: the consent dialog ") + kPrivacyPath + " is missing");
        }
    }
    // Started whether or not a dialog was shown. With consent already given the coroutine passes
    // straight on; otherwise it waits for the hub to report it.
    StartCoroutine(AfterPrivacyAgreed());
}

// Each stage waits for the one before: consent, then a network connection, then the publisher's
// own initialisation, whose login result decides whether the splash may start. The platform
// objects are looked up again after a wait instead of being kept as raw pointers across it.
engine::Task Main::AfterPrivacyAgreed() {
    const engine::Ref<SDKMgr> hub = SDKMgr::instance;
    if (!hub || !hub->privacyAgress()) {
        // The condition refers to the frame's own reference: a copy inside the awaited temporary would
        // be destroyed twice by the compiler.
        co_await engine::WaitUntil([&hub] { return hub && hub->privacyAgress(); });
    }
    if (!NetworkReachable()) {
        if (resMng) {
            networkError_ = resMng->InstantiatePrefab(kNetworkErrorPath);
        }
        co_await engine::WaitUntil(NetworkReachable);
    }
    // Null when the network was there from the start, as no notice was made then.
    if (engine::GameObject* notice = networkError_.get()) {
        engine::Destroy(notice);
    }
    if (DorvikMgr* dorvik = Dorvik()) {
        co_await engine::WaitFor(StartCoroutine(dorvik->PostInit()));
    }
    // A login session that did not pass has shown its notice; start-up goes no further.
    const DorvikMgr* dorvik = Dorvik();
    const DorvikLogin* session = dorvik ? dorvik->LoginSession.get() : nullptr;
    // No bridge or no session counts as passed; only a session that exists and has not succeeded
    // stops the sequence.
    if (session && !session->isLoginSuccess) {
        co_return;
    }
    // The debug switch goes straight to the splash. Otherwise the splash is the callback of the
    // real-name check, so it begins when the services call back and not when this line returns.
    if (gm && gm->noRealNameAuth) {
        StartSplash();
    } else if (SDKMgr* services = hub.get()) {
        services->RealNameAuth(engine::Guid::NewGuid().ToString(),
                               Framework::Callback<>::Bind<&Main::StartSplash>(this));
    }
    // Granted only while the first battle is still to be played, so a player past it is not given
    // the amounts again at a later start.
    if (gm && gm->unlockAll && docMgr && PlayerArchive::IsGuideFirstBattle()) {
        PlayerArchive::AddGold(kUnlockAllGold);
        PlayerArchive::AddDiamonds(kUnlockAllDiamonds);
        PlayerArchive::AddCups(kUnlockAllCups);
    }
}

void Main::StartSplash() {
    useSplash = true;
    engine::GameObject* logo = resMng ? resMng->InstantiatePrefab(kLogoPath) : nullptr;
    Framework::LogoController* controller = logo ? logo->GetComponent<Framework::LogoController>() : nullptr;
    if (!controller) {
        engine::Log::Error(std::string("Main: the start-up logo ") + kLogoPath +
                           " is missing or has no LogoController");
        // A missing logo must not hold up the game, so the step that normally follows the fade
        // runs at once.
        OnLogoEnd();
        return;
    }
    StartCoroutine(controller->StartFade(Framework::Callback<>::Bind<&Main::OnLogoEnd>(this), channelType));
}

void Main::OnLogoEnd() {
    StartCoroutine(IEOnLogoEnd());
}

engine::Task Main::IEOnLogoEnd() {
    // Lets a frame pass, so whoever called OnLogoEnd finishes its own work before the scene load
    // begins.
    co_await engine::NextFrame();
    isGameSplashing = false;
    const bool firstBattle = docMgr && PlayerArchive::IsGuideFirstBattle();
    // A new player goes straight into a fight, anyone else to the home island. Without documents
    // firstBattle is false and home is loaded.
    std::shared_ptr<engine::SceneLoadOperation> load =
        StartLoadScene(firstBattle ? GameType::NormalFight : GameType::Home, false);
    InitNotify();
    if (Framework::LogoController* logo = Framework::LogoController::instance.get()) {
        // The logo receives the load already started above, so it can follow that operation
        // instead of starting one.
        logo->LoadSplash(load);
    }
    // The network clock lives on this object from the first sync on.
    Framework::NTPMgr* clock = Framework::NTPMgr::instance;
    (clock ? clock : gameObject()->AddComponent<Framework::NTPMgr>())->StartSync();
}

void Main::Update() {
    // Nothing is dispatched during a scene load, so the screens' Update and the timed bonuses
    // stand still too. LateUpdate has no such check and keeps running.
    if (loadingScene) {
        return;
    }
    DispatchFrame(engine::Time::deltaTime());
}

void Main::DispatchFrame(float dt) {
    GameRuleMng* rules = gameRuleMng.get();
    GameResMng* spawning = gameResMng.get();
    // Rules and spawning run as a pair, rules first; if either is missing, neither is updated. The
    // map and the screens do not depend on them.
    if (rules && spawning) {
        rules->OnUpdate();
        spawning->OnUpdate();
    }
    if (MapManager* map = mapMng.get()) {
        map->OnUpdate();
    }
    if (uiMgr) {
        uiMgr->Update(dt);
    }
    // Once initScene is set, the user's own character gets both its steps from here, one of each
    // per frame. Its fixed step therefore follows the frame rate and not the physics clock.
    if (Role* self = initScene && selfBattlePlayer ? selfBattlePlayer->curRole.get() : nullptr) {
        self->OnUpdate();
        self->OnFixedUpdate();
    }
    // Everything below reads or writes the archives, which are set up only when there is a
    // document manager.
    if (!docMgr) {
        return;
    }
    // Counts down in frame time: with 10 seconds left and a frame of 0.5, 9.5 remain. The check
    // stops the subtraction once nothing is left.
    if (AdsArchive::doubleCupsTime() > 0) {
        AdsArchive::AddDoubleCupsTime(-dt);
    }
    if (AdsArchive::doubleDiamondTime() > 0) {
        AdsArchive::AddDoubleDiaomdTime(-dt);
    }
    WeaponArchives::Update(dt);
}

void Main::LateUpdate() {
    if (uiMgr) {
        uiMgr->LateUpdate(engine::Time::deltaTime());
    }
    if (DorvikMgr* dorvik = Dorvik(); dorvik && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        dorvik->ExitGame();
    }
}

void Main::FixedUpdate() {
    GameRuleMng* rules = gameRuleMng.get();
    GameResMng* spawning = gameResMng.get();
    // The same pairing as in DispatchFrame, with the loading check made here because physics steps
    // do not pass through Update.
    if (loadingScene || !rules || !spawning) {
        return;
    }
    rules->OnFixedUpdate();
    spawning->OnFixedUpdate();
}

void Main::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    // The resume that ends the splash advertisement asks for no other; any later one, once the logo
    // is over, asks the advertisement facade for the splash.
    if (DorvikMgr* dorvik = Dorvik(); dorvik && dorvik->IsShowingSplash) {
        dorvik->EndShowSplash();
    } else if (AdsMgr* ads = AdsMgr::Get(); ads && !isGameSplashing) {
        ads->PlaySplashAds();
    }
    Framework::NotifyMgr::CancelNotification("weapon");
}

void Main::OnApplicationQuit() {
    if (DorvikMgr* dorvik = Dorvik()) {
        dorvik->ExitGame();
    }
}

void Main::ShowMsg(const std::string& msg) {
    // With no screen manager or no notice handler the message goes to the log, so callers may use
    // this at any point of the run.
    UINoticeHandler* notices = uiMgr ? uiMgr->GetUIHandler<UINoticeHandler>(Framework::NoticeUI) : nullptr;
    if (notices) {
        notices->ShowMsg(msg);
    } else {
        engine::Log::Info("Toast: " + msg);
    }
}

void Main::ShowMatching() {
    if (uiMgr) {
        // The screen is opened before the event is raised, so that it can already be listening for
        // the matching data.
        uiMgr->OpenUISync(Framework::Matching);
    }
    if (eventMgr) {
        // The argument types must match what listeners of this event expect. The added one is the
        // user: nine enemies are announced as ten players.
        eventMgr->TriggerAction<float, int>(Const::matchingStart, matchingTime, enemyGenerCount + 1);
    }
    Role* self = selfBattlePlayer ? selfBattlePlayer->curRole.get() : nullptr;
    Weapon* weapon = self && self->rWeapon ? self->rWeapon->GetCurWeapon() : nullptr;
    if (weapon) {
        weapon->OnStartMatching();
    }
}

void Main::ShowMatchEnterCD() {
    if (eventMgr) {
        eventMgr->TriggerAction<>(Const::matchEnterStart);
    }
}

void Main::HideMatching() {
    if (uiMgr) {
        uiMgr->CloseUI(Framework::Matching);
    }
}

void Main::SetBonusEndData(int coinCount, int diamondCount) {
    bonusEatCoinCount = coinCount;
    bonusEatDiamondCount = diamondCount;
}

void Main::InitNotify() {
    Framework::NotifyMgr::Init();
    // Earlier reminders are removed first, so repeated starts do not pile up copies of the evening
    // one.
    Framework::NotifyMgr::RemoveAllNotification();
    Framework::NotifyMgr::NotificationCalendarMessage(LanguageHelper::GetText(kNotifyTextKey), kNotifyHour,
                                                      kNotifyMinute);
}

void Main::ResetWinTimes() {
    winTimes = 0;
    // Takes two levels off at once, for example from 3 to 1, while a winning streak asks for one
    // level at a time.
    extraLvl -= 2;
}

// Moves the extra level after a round. The first win above the cup threshold only starts the
// streak; the second and each later one ask for one more level. Second place, or a win at or below
// the threshold, changes nothing, and third place or worse ends the streak through ResetWinTimes.
void Main::StepDifficulty(int rank, int cups) {
    if (rank == 1 && cups > kDifficultyCups) {
        ++winTimes;
        if (winTimes > 1) {
            ChangeExtraLvl(1);
        }
    } else if (rank > 2) {
        ResetWinTimes();
    }
}

template <class T> T* Main::FindOrAdd() {
    T* found = gameObject()->GetComponent<T>();
    return found ? found : gameObject()->AddComponent<T>();
}

template <class T> T* Main::Fetch() {
    return gameObject()->GetComponent<T>();
}

Framework::CountdownHelper* Main::Countdowns() {
    // Null before a main object exists and while it has no countdown component; both callers below
    // accept that.
    const Main* main = Instance.get();
    return main ? main->countdownHelper.get() : nullptr;
}

// The caller's index becomes -1 in every case, even with no pool to remove from, so a second call
// with the same variable removes nothing.
void Main::RemoveCountdown(int32_t& idx) {
    if (Framework::CountdownHelper* countdowns = Countdowns(); countdowns && idx != -1) {
        countdowns->Remove(idx);
    }
    idx = -1;
}

int32_t Main::RegistCountdown(float seconds, const Framework::CountdownCallback& callback) {
    Framework::CountdownHelper* countdowns = Countdowns();
    // The -1 returned without a pool is the same value RemoveCountdown takes as nothing
    // registered, so callers can store the result unchecked.
    return countdowns ? countdowns->Regist(seconds, callback) : -1;
}

GameType Main::CurGameType() {
    const Main* main = Instance.get();
    // Null also covers the time before a first game configuration has been set.
    return main && main->curGameConfig ? main->curGameConfig->type : GameType::Null;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Main)
