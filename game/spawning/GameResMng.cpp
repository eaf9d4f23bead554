/*
 * Fills each game with its characters and then steps them. Init resets the per-game state and must
 * come before OnGameStart, which places the user's fighter, the opponents and the animals, opens
 * the screens and finally starts everyone. The lists mainRoles, litAnimals and wildAnimals drive
 * the frame and physics steps. The opponents' Player slots belong to this object and the user's to
 * Main, while Main's playersDic only points at both, so the entries for the opponents have to
 * leave it when this object goes.
 */
#include "game/spawning/GameResMng.h"

#include "ai/controller/RoleAI.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDAICups.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRole.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/items/Diamond.h"
#include "fighters/items/MapItem.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/riding/Rider.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/audio/AudioMgr.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/EnemyPicker.h"
#include "screens/names/UINamePanelHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <initializer_list>
#include <glm/gtc/quaternion.hpp>

namespace Zor {

namespace {

// The role ids of the user's fighter, the roosters and the wolves.
constexpr char kRoosterID[] = "Rooster";
constexpr char kWolfID[] = "Wolf";
// Roosters and wolves appear this far above a random arena point.
constexpr float kAnimalSpawnHeight = 5;
// The evaluation-based line-up rule.
constexpr int kEvaluationRule = 2;

Main* MainObject() { return Main::Instance.get(); }

// A null result counts as every switch being off, so callers then spawn and open screens as usual.
const GM* Switches() {
    const Main* main = MainObject();
    return main ? main->gm : nullptr;
}

// Runs f on every character of the lists that still exists, list by list.
template <class F>
void ForEachLive(std::initializer_list<const std::vector<engine::Ref<Role>>*> lists, F&& f) {
    // The range loops hold iterators, so f must not add to or remove from the lists it is walking.
    for (const std::vector<engine::Ref<Role>>* list : lists) {
        for (const engine::Ref<Role>& entry : *list) {
            if (Role* role = entry.get()) {
                f(*role);
            }
        }
    }
}

glm::vec3 RandomAnimalPos() { return Framework::PosUtility::GetRandomMapPos(kAnimalSpawnHeight); }

// Keeps the list free of duplicates for the user's fighter, which may already be in it when it is
// carried over from an earlier game.
template <class T> void Unique(std::vector<engine::Ref<T>>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.emplace_back(item);
    }
}

} // namespace

// Static, so the value outlives this object and carries over into the next game.
int GameResMng::standardAIEvaluation = 0;

GameResMng::GameResMng() = default;

GameResMng::~GameResMng() = default;

void GameResMng::Fields(engine::FieldVisitor& visitor) {
    visitor("groundCollider", groundCollider);
    visitor("riders", riders);
    visitor("winObjName", winObjName);
    visitor("roleStartWinHiding", roleStartWinHiding);
    visitor("roleEndWinHiding", roleEndWinHiding);
    visitor("mapItemGenerParent", mapItemGenerParent);
}

void GameResMng::OnDestroy() {
    // Init binds the map item callback to this object, so the countdown is removed first, ahead of
    // the early return for a missing Main.
    Main::RemoveCountdown(mapItemGenerCDIdx);
    Main* main = MainObject();
    if (!main) {
        return;
    }
    for (const std::unique_ptr<Player>& slot : enemyPlayers_) {
        const auto found = main->playersDic.find(slot->playerIdx);
        // The index alone is not enough: another slot may have taken it since, and that entry must
        // stay. Entries still pointing here would dangle once enemyPlayers_ is freed.
        if (found != main->playersDic.end() && found->second == slot.get()) {
            main->playersDic.erase(found);
        }
    }
}

void GameResMng::OnUpdate() {
    ForEachLive({&mainRoles, &litAnimals, &wildAnimals}, [](Role& role) { role.OnUpdate(); });
}

void GameResMng::OnFixedUpdate() {
    ForEachLive({&mainRoles, &litAnimals, &wildAnimals}, [](Role& role) { role.OnFixedUpdate(); });
}

void GameResMng::Init() {
    CircleGenerMapItemAction = Framework::CountdownCallback::Bind<&GameResMng::CircleGenerMapItem>(this);
    SetAIEva();
    isGenerCoin = false;
    if (Main* main = MainObject()) {
        // Clearing frees no slot, as the map holds plain pointers; InitSelfRole puts the user's
        // slot back.
        main->playersDic.clear();
    }
    aliveDiamonds.clear();
    canGenerMapItemPoints.clear();
    totalMapItemGenerPoints.clear();
    engine::Transform* parent = mapItemGenerParent.get();
    // Both point lists stay empty outside an arena battle or when the scene names no parent.
    if (Main::CurGameType() != GameType::NormalFight || !parent) {
        return;
    }
    for (engine::Transform* point : parent->children()) {
        canGenerMapItemPoints.push_back(point->position());
        totalMapItemGenerPoints.emplace_back(point);
    }
}

void GameResMng::SetAIEva() {
    const int extraLvl = MainObject() ? MainObject()->extraLvl : 0;
    // When no row fits the cups and extraLvl, the previous standard stays in force.
    if (const std::optional<int32_t> standard =
            StaticData::SDAICups::FindStandardEvaluation(PlayerArchive::cups(), extraLvl)) {
        standardAIEvaluation = *standard;
    }
}

void GameResMng::OnGameStart() {
    const GameType type = Main::CurGameType();
    Main* main = MainObject();
    GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    if (type == GameType::Home) {
        ResetHomeCoins();
    }
    // Cups or extraLvl may differ from what Init saw, and the evaluation rule in InitRoles reads
    // the standard, so it is looked up again before anyone is picked.
    SetAIEva();
    mainRoles.clear();
    aliveRoles.clear();
    // Without a rule manager nobody is spawned, yet the screens still open and the existing slots
    // still start.
    if (rules) {
        InitRoles(*rules);
        InitAnimals(*rules);
    }
    if (type == GameType::NormalFight) {
        if (!Switches() || !Switches()->closeBattleUI) {
            OpenScreen(Framework::BattleUI);
        }
        StartGenerMapItem();
        OpenScreen(Framework::RoleTopUI);
    }
    const int diamonds = type == GameType::NormalFight && normalfightGener ? normalfightGener->initDiamondCount : 0;
    if (main) {
        // Runs after InitRoles, which fills the map, and before StartRoles, so each slot has its
        // starting diamonds by the time its character starts. Outside an arena battle, or without
        // a generation row, the number is 0.
        for (const auto& [idx, slot] : main->playersDic) {
            slot->OnGameStart(diamonds);
        }
    }
    StartRoles();
}

void GameResMng::InitRoles(GameRuleMng& rules) {
    // SpawnPos reads this list, so it has to be filled before the first character is placed.
    unusedPointsList = rules.rebirthPointsList;
    if (unusedPointsList.empty()) {
        engine::Log::Warning("GameResMng on " + gameObject()->name +
                             ": the rule manager has no spawn points; everyone starts at the origin");
    }
    const GameType type = Main::CurGameType();
    const Main* main = MainObject();
    // SpawnPos takes raised heights from birthY, so this comes before InitSelfRole. The first
    // point's height serves normally; the very first game, or a scene without points, uses the
    // constant instead. Other game types leave birthY as it was.
    if (type == GameType::NormalFight) {
        if ((main && main->firstOpenGame) || unusedPointsList.empty()) {
            rules.birthY = LowestDropHeight();
        } else {
            rules.birthY = unusedPointsList.front().y;
        }
    }
    // The user goes first, which puts that fighter ahead of the opponents in mainRoles.
    if (!Switches() || !Switches()->noSelfInBattle) {
        InitSelfRole();
    }
    if (type == GameType::BonusCoin) {
        BonusGameGenerEnemies();
    } else if (type == GameType::NormalFight) {
        NormalFightGenerEnemies(rules);
    }
}

void GameResMng::InitSelfRole() {
    Main* main = MainObject();
    if (!main) {
        return;
    }
    // Main keeps the user's slot from game to game, so an existing fighter is moved to its spawn
    // point rather than made again.
    if (Player* slot = main->selfBattlePlayer.get()) {
        main->playersDic[slot->playerIdx] = slot;
        if (Role* self = slot->curRole.get()) {
            if (APRController* apr = self->apr.get()) {
                // Speed left over from the last game would otherwise carry on at the new place.
                // Only the home island uses the raised height; elsewhere the fighter lands on the
                // point's own height.
                apr->SetAllVelocityZero();
                apr->SetPosition(SpawnPos(0, Main::CurGameType() == GameType::Home));
            }
            Unique(mainRoles, self);
            Unique(aliveRoles, self);
        }
        return;
    }
    Role* self = CreateRole(Const::VUROVIR_NAME, SpawnPos(0, true));
    if (!self) {
        // No slot is stored on failure, so the next game start tries again from the beginning.
        return;
    }
    self->Init(RoleType::MainPlayer, Const::VUROVIR_NAME);
    auto slot = std::make_unique<Player>(0, true);
    // The plain pointer remains valid after the slot moves into Main below, because moving a
    // unique_ptr does not move the Player.
    main->playersDic[slot->playerIdx] = slot.get();
    mainRoles.emplace_back(self);
    slot->SetRole(self);
    main->selfBattlePlayer = std::move(slot);
}

void GameResMng::NormalFightGenerEnemies(const GameRuleMng& rules) {
    Main* main = MainObject();
    const GM* gm = Switches();
    if (gm && gm->mutliPlayer) {
        // The first row is left to the user, so 3 rows mean 2 more local players. InitEnemy counts
        // this down as it hands the rows out.
        resumeSelfPlayerCount = static_cast<int>(gm->roledata.size()) - 1;
    }
    if (!main) {
        return;
    }
    const std::vector<std::string> roles = main->GetNormalFightAllEnemyIDs(PlayerArchive::cups(), normalfightGener);
    if (roles.empty() || !normalfightGener || (gm && gm->notGenerEnemies)) {
        return;
    }
    const StaticData::SDNormalFightGener& row = *normalfightGener;
    // A positive fixed count replaces the row's count, but its effect depends on the rule that
    // follows.
    const int count = rules.fixedEnemyGenerCount > 0 ? rules.fixedEnemyGenerCount : row.generateCount;
    std::vector<EnemyPick> picks;
    if (row.generateRule != kEvaluationRule) {
        // Here count is a ceiling on the role index, not a number of opponents. With generateCount
        // 5 and a fixed count of 2, rule 0 makes the first two roles, while rule 1 still draws
        // five times and keeps the draws of index 0 or 1.
        picks = EnemyPicker::PickByRule(row.generateRule, row.generateCount, static_cast<int>(row.roles.size()), count,
                                        roles);
    } else if (row.generateCount != 0) {
        // Here count is the number of opponents itself, so a fixed count of 2 makes two picks.
        picks = EnemyPicker::PickByEvaluation(roles, count, standardAIEvaluation);
    }
    for (const EnemyPick& pick : picks) {
        // A match row overrides which role appears, while the picks still settle how many
        // opponents there are and their player indexes.
        GenerateEnemyRole(main->sdMatch ? main->sdMatch->aiId : pick.roleID, pick.playerIdx);
    }
}

void GameResMng::BonusGameGenerEnemies() {
    const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
    const GM* gm = Switches();
    if (!row || row->roles.empty() || (gm && gm->notGenerEnemies)) {
        return;
    }
    const int roleCount = static_cast<int>(row->roles.size());
    // The list's size is both pool and limit, so a random draw is never dropped. Rule 0 with 6
    // slots and 4 roles still leaves the last two empty.
    for (const EnemyPick& pick :
         EnemyPicker::PickByRule(row->generateRule, row->generateCount, roleCount, roleCount, row->roles)) {
        GenerateEnemyRole(pick.roleID, pick.playerIdx);
    }
}

void GameResMng::GenerateEnemyRole(const std::string& roleID, int playerIdx) {
    // Opponents stand at the point of their player index, at its own height. A character that
    // can't be made gets no slot.
    if (Role* role = CreateRole(roleID, SpawnPos(playerIdx, false))) {
        InitEnemy(*role, playerIdx, roleID);
    }
}

void GameResMng::InitEnemy(Role& role, int playerIdx, const std::string& roleID) {
    Main* main = MainObject();
    if (!main) {
        return;
    }
    const GM* gm = Switches();
    bool local = false;
    std::string id = roleID;
    int cameraDepth = 0;
    if (gm && gm->mutliPlayer && resumeSelfPlayerCount >= 1) {
        // Rows are taken from the second on: with 3 rows the count goes 2, 1, giving rows 1 and 2.
        // At 0, or at -1 from an empty table, the remaining opponents are not local.
        const GMRoleData& data = gm->roledata[gm->roledata.size() - static_cast<size_t>(resumeSelfPlayerCount)];
        local = true;
        id = data.roleID;
        cameraDepth = data.cameraLayer;
        --resumeSelfPlayerCount;
    }
    // Opponents share the MainPlayer type with the user's fighter; the slot's local flag tells
    // them apart.
    role.Init(RoleType::MainPlayer, id);
    // The slot lives on the heap, so this pointer survives the vector growing as more opponents
    // arrive.
    Player* slot = enemyPlayers_.emplace_back(std::make_unique<Player>(playerIdx, local)).get();
    main->playersDic[playerIdx] = slot;
    slot->SetRole(&role);
    mainRoles.emplace_back(&role);
    if (local && role.rCamera && role.rCamera->mCamera) {
        role.rCamera->mCamera->depth = static_cast<float>(cameraDepth);
    }
    if (role.rDress) {
        role.rDress->RandomSkin();
    }
}

void GameResMng::InitAnimals(const GameRuleMng& rules) {
    if (Main::CurGameType() != GameType::NormalFight || !normalfightGener) {
        return;
    }
    const GM* gm = Switches();
    // The rule manager's flag and the switch must both allow the animals; either one can stop
    // them.
    if (rules.generLitAnimal && !(gm && gm->notUseLitAnimal)) {
        for (int i = 0; i < normalfightGener->litAnimalGenerCount; ++i) {
            if (Role* rooster = CreateRole(kRoosterID, RandomAnimalPos())) {
                rooster->Init(RoleType::LitAnimal, kRoosterID);
                litAnimals.emplace_back(rooster);
            }
        }
    }
    if (rules.generWildAnimal && !(gm && gm->notGenerWild)) {
        for (int i = 0; i < normalfightGener->wildAnimalGenerCount; ++i) {
            GenerWildAnimal(kWolfID, RandomAnimalPos());
        }
    }
}

Role* GameResMng::GenerWildAnimal(const std::string& id, const glm::vec3& pos) {
    Role* wolf = CreateRole(id, pos);
    if (wolf) {
        wolf->Init(RoleType::WildAnimal, id);
        // Listed only after Init, since the step loops call every character they find in
        // wildAnimals.
        wildAnimals.emplace_back(wolf);
    }
    return wolf;
}

// Goes from role id to row, to template path, to instance, and returns null after an error at any
// failed stage. The result is neither initialised nor listed; that is left to the caller, which
// picks the role type.
Role* GameResMng::CreateRole(const std::string& roleID, const glm::vec3& pos) {
    const StaticData::SDRole* row = StaticData::SDRole::GetData(roleID);
    if (!row) {
        engine::Log::Error("GameResMng: no SDRole row " + roleID + "; the character is not made");
        return nullptr;
    }
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    const std::string path = std::string(Const::ROLE_PATH) + row->prefabName;
    // glm puts w first, so this quaternion means no rotation.
    engine::GameObject* made = loader ? loader->InstantiatePrefab(path, pos, glm::quat(1, 0, 0, 0)) : nullptr;
    Role* role = made ? made->GetComponent<Role>() : nullptr;
    if (!role) {
        engine::Log::Error("GameResMng: the template " + path + " of " + roleID + " makes no character");
        if (made) {
            // An instance without a Role would stay in the scene with nothing tracking it, so it
            // is destroyed.
            engine::Destroy(made);
        }
    }
    return role;
}

float GameResMng::LowestDropHeight() {
    return static_cast<float>(StaticData::SDConstant::GetInt("RoleLowestDropHeight").value_or(0));
}

glm::vec3 GameResMng::SpawnPos(int k, bool raised) const {
    glm::vec3 pos(0);
    if (!unusedPointsList.empty()) {
        // Indexes past the end share the last point: with 4 points, k = 6 gives point 3. The check
        // for an empty list is needed because the clamp's upper bound would be -1.
        pos = unusedPointsList[static_cast<size_t>(std::clamp(k, 0, static_cast<int>(unusedPointsList.size()) - 1))];
    }
    if (raised) {
        const Main* main = MainObject();
        const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
        // Only the height changes; x and z remain the point's. Without a rule manager the point
        // keeps its own height.
        pos.y = rules ? rules->birthY : pos.y;
    }
    return pos;
}

void GameResMng::StartRoles() {
    // Everyone has started before GenerRoleCompletedAction is raised, so its listeners can rely on
    // the full cast.
    ForEachLive({&mainRoles, &wildAnimals, &litAnimals}, [](Role& role) { role.OnGameStart(); });
    GenerRoleCompletedAction.Invoke();
    const GameType type = Main::CurGameType();
    if (type == GameType::BonusCoin) {
        OpenScreen(Framework::BattleCoinUI);
    } else if (type == GameType::NormalFight) {
        if (Main* main = MainObject()) {
            // Counts the user and the opponents, not the animals: the user and 5 opponents give 6.
            main->lastFightPlayerCount = static_cast<int>(mainRoles.size());
        }
    }
    if (type == GameType::BonusCoin || type == GameType::NormalFight) {
        PlayRandomMusic("BattleMusic");
        // The name panel opens before InitNames, which looks it up and shows no names without it.
        OpenScreen(Framework::UINamePanel);
        InitNames();
    } else if (type == GameType::Home) {
        PlayRandomMusic("HomeMusic");
    }
}

void GameResMng::OpenScreen(int32_t uiType) const {
    const Main* main = MainObject();
    if (main && main->uiMgr) {
        main->uiMgr->OpenUISync(uiType);
    }
}

void GameResMng::PlayRandomMusic(const char* key) {
    const std::span<const std::string> names = StaticData::SDConstant::GetStrings(key);
    // A missing or empty list leaves the current music playing.
    if (names.empty()) {
        return;
    }
    // Relies on the integer Range leaving out its upper bound, as the list's size is one past the
    // last index.
    const std::string& name = names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
    Framework::AudioMgr::PlayBgMusic(std::string(Const::MUSIC_PATH) + name + ".mp3");
}

void GameResMng::InitNames() {
    UINamePanelHandler* panel = UINamePanelHandler::Get();
    for (const engine::Ref<Role>& entry : mainRoles) {
        Role* role = entry.get();
        if (!role) {
            continue;
        }
        // Names are set even when no panel is found; the panel only shows the ones that aren't
        // empty.
        role->InitName();
        if (!role->roleName.empty() && panel) {
            panel->InitName(role, role->roleName);
        }
    }
}

void GameResMng::OnGameEnd() {
    for (const engine::Ref<Diamond>& entry : aliveDiamonds) {
        if (Diamond* diamond = entry.get()) {
            // Diamonds are hidden, not destroyed, and stay in the list until the next Init clears
            // it.
            diamond->gameObject()->SetActive(false);
        }
    }
    for (const engine::Ref<Role>& entry : litAnimals) {
        if (Role* rooster = entry.get(); rooster && rooster->rAI) {
            rooster->rAI->ClearThinkData();
        }
    }
    StopGenerMapItem();
}

const StaticData::SDMapItem* GameResMng::GetMapItemData(const std::string& id, int lv) const {
    return StaticData::SDMapItem::GetData(id, lv);
}

int GameResMng::GetEnemyGenerIdx(int ruleID, int curIdx, int rolePoolCount) {
    // -1 means nobody. Rule 0 doesn't check the pool, so slot 7 of a pool of 4 returns 7 and
    // PickByRule drops it by its limit. The evaluation rule isn't index-based and ends in the
    // default.
    switch (ruleID) {
    case 0:
        return curIdx;
    case 1:
        return rolePoolCount > 0 ? engine::Random::Range(0, rolePoolCount) : -1;
    default:
        return -1;
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameResMng)
