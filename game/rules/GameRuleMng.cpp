/*
 * Decides who has fallen, turns falls into deaths, and turns deaths into the end of the game or
 * the user's win. Each physics step OnFixedUpdate scans the characters through JudgeRole, which
 * only collects them; OnRoleDead then handles the dying one by one. The user's death leads to
 * OnSelfDead and a scene load, while the last opponent's death in a normal fight leads to
 * OnSelfWinGame and HandleActiveBattleEnd. Init must come before OnGameStart, since it finds the
 * rule row and the plug-ins, and nothing is judged until the start. The win rests on deadRoleCount
 * and on mainRoles keeping the entries of the dead.
 */
#include "game/rules/GameRuleMng.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "data/static/SDGameRule.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownData.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/coinround/GRBattleCoinPlus.h"
#include "game/rules/GRHomePlus.h"
#include "game/spawning/GameResMng.h"

#include "engine/behavior/BehaviorManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/geometric.hpp>
#include <vector>

namespace Zor {

namespace {

// The folder the win object's template lies in.
constexpr char kWinObjFolder[] = "Assets/ABData/Prefabs/UI/";
// The win object's child that holds the winner up until winTime has passed.
constexpr char kWinEdgesName[] = "WinEdges";
constexpr char kRemoveFromWallForceKey[] = "RemoveFromWallForce";
// A character this far past a circular arena's edge, and below this height, has gone over it.
constexpr float kOutsideEdgeOffset = 1;
constexpr float kOutsideHeight = -1;

Main* TheMain() {
    return Main::Instance.get();
}

GameResMng* Spawning() {
    Main* main = TheMain();
    return main ? main->gameResMng.get() : nullptr;
}

// The user's own fighter, the first character of its slot; null without a slot.
Role* SelfOwnRole() {
    Main* main = TheMain();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->initRole.get() : nullptr;
}

// The character the user steers now (a ridden wolf, or the user's own fighter).
Role* SelfCurRole() {
    Main* main = TheMain();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

void CloseScreen(int32_t id) {
    Main* main = TheMain();
    if (main && main->uiMgr) {
        main->uiMgr->CloseUI(id);
    }
}

void Deactivate(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const engine::Ref<engine::GameObject>& object : objects) {
        // Objects already destroyed are passed over, so the lists may hold dead references.
        if (engine::GameObject* alive = object.get()) {
            alive->SetActive(false);
        }
    }
}

} // namespace

GameRuleMng::~GameRuleMng() = default;

void GameRuleMng::Fields(engine::FieldVisitor& visitor) {
    visitor("fixedEnemyGenerCount", fixedEnemyGenerCount);
    visitor("rebirthPointsParent", rebirthPointsParent);
    visitor("roundWall", roundWall);
    visitor("leftDeathPoint", leftDeathPoint);
    visitor("rightDeathPoint", rightDeathPoint);
    visitor("topDeathPoint", topDeathPoint);
    visitor("bottomDeathPoint", bottomDeathPoint);
    visitor("winTime", winTime);
    visitor("generLitAnimal", generLitAnimal);
    visitor("generWildAnimal", generWildAnimal);
    visitor("generMapItem", generMapItem);
}

// The coin round is the one game type with work per frame here; its plug-in was found by Init.
void GameRuleMng::OnUpdate() {
    if (!gameStart || Main::CurGameType() != GameType::BonusCoin) {
        return;
    }
    if (GRBattleCoinPlus* plus = battleCoinPlus.get()) {
        plus->OnUpdate();
    }
}

void GameRuleMng::OnFixedUpdate() {
    if (!gameStart) {
        return;
    }
    // Read once, so the scan and the plug-in call at the end use the same type even if a death in
    // between starts a load.
    const GameType type = Main::CurGameType();
    if (const GameResMng* spawning = Spawning()) {
        const bool atHome = type == GameType::Home;
        for (const auto* list : {&spawning->mainRoles, &spawning->wildAnimals, &spawning->litAnimals}) {
            for (const engine::Ref<Role>& entry : *list) {
                // A fighter that died keeps its entry: it is no longer judged.
                if (Role* role = entry.get(); role && !role->IsDead) {
                    JudgeRole(role, atHome);
                }
            }
        }
    }
    // Deaths are handled after the whole scan, so the scan never sees a list a death changed.
    for (const engine::Ref<Role>& outside : tempOutsideRoles) {
        if (Role* role = outside.get()) {
            role->OutSide();
        }
    }
    for (const engine::Ref<Role>& dying : tempDyingRoles) {
        // The user's death ended the game: an opponent falling in the same step wins it no more.
        if (const Main* main = TheMain(); main && main->loadingScene) {
            break;
        }
        // The list holds references rather than raw pointers, since handling one death may destroy
        // another character; a vanished one arrives as null and OnRoleDead ignores it.
        OnRoleDead(dying.get());
    }
    // Cleared after the loop, also when it broke off early, so no leftover death is handled in the
    // next step.
    tempOutsideRoles.clear();
    tempDyingRoles.clear();
    if (type == GameType::Home) {
        if (GRHomePlus* plus = homePlus.get()) {
            plus->OnFixedUpdate();
        }
    } else if (type == GameType::BonusCoin) {
        if (GRBattleCoinPlus* plus = battleCoinPlus.get()) {
            plus->OnFixedUpdate();
        }
    }
}

// Puts a character into at most one of the two lists. With a deathYoffset of -10, height -12 is a
// death, height -5 beyond the edge is outside, and height -0.5 is neither.
void GameRuleMng::JudgeRole(Role* role, bool atHome) {
    const engine::Transform* root = role->rCurPosRoot.get();
    if (!root) {
        return;
    }
    const glm::vec3 p = root->position();
    // Tested before IsOutside, so a character already marked as outside can still die further
    // down. Without a rule row this test never passes.
    if (sdGameRule && p.y < sdGameRule->deathYoffset) {
        tempDyingRoles.emplace_back(role);
        return;
    }
    if (role->IsOutside || p.y >= kOutsideHeight) {
        return;
    }
    const Main* main = TheMain();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    // At home any character below the height counts as outside; elsewhere the map must also place
    // the point beyond the edge, and without a map nobody is marked.
    if (atHome || (map && map->IsPointOutside(p, kOutsideEdgeOffset))) {
        tempOutsideRoles.emplace_back(role);
    }
}

void GameRuleMng::Init(const std::string& ruleID) {
    deadRoleCount = 0;
    isSelfWin = false;
    sdGameRule = StaticData::SDGameRule::GetData(ruleID);
    if (!sdGameRule) {
        engine::Log::Error("GameRuleMng on " + gameObject()->name + ": no SDGameRule row " + ruleID +
                           "; no character dies by falling in this game");
    }
    // Rebuilt on each call from the parent's direct children. Without any points birthY keeps the
    // value it had.
    rebirthPointsList.clear();
    if (const engine::Transform* parent = rebirthPointsParent.get()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            rebirthPointsList.push_back(parent->GetChild(i)->position());
        }
    }
    if (!rebirthPointsList.empty()) {
        birthY = rebirthPointsList.front().y;
    }
    const GameType type = Main::CurGameType();
    if (type != GameType::Home) {
        // The AI ticks its trees on its own think timers.
        engine::behavior::BehaviorManager::SetUpdateManual(true);
    }
    if (type == GameType::Home) {
        // The plug-in is looked for on this same object. Its absence is silent at home but logged
        // in the coin round.
        homePlus = gameObject()->GetComponent<GRHomePlus>();
        if (GRHomePlus* plus = homePlus.get()) {
            plus->Init();
        }
    } else if (type == GameType::BonusCoin) {
        battleCoinPlus = gameObject()->GetComponent<GRBattleCoinPlus>();
        if (GRBattleCoinPlus* plus = battleCoinPlus.get()) {
            plus->Init();
        } else {
            engine::Log::Error("GameRuleMng on " + gameObject()->name +
                               ": the coin round has no GRBattleCoinPlus");
        }
    }
    if (engine::GameObject* wall = roundWall.get()) {
        // Set either way, so the state the wall was saved with in the scene does not matter.
        wall->SetActive(PlayerArchive::IsGuideFirstBattle());
    }
}

// Must run after the spawning manager has its winObjName, which is read here. The win object is
// made ahead of time and hidden, so the win has only to place and show it.
void GameRuleMng::PostInit() {
    if (Main::CurGameType() != GameType::NormalFight) {
        return;
    }
    const Main* main = TheMain();
    const GameResMng* spawning = Spawning();
    if (!spawning || spawning->winObjName.empty() || !main || !main->resMng) {
        engine::Log::Warning("GameRuleMng on " + gameObject()->name +
                             ": no win object named for this arena; the win leaves the floor as it is");
        return;
    }
    curWinObj = main->resMng->InstantiatePrefab(kWinObjFolder + spawning->winObjName);
    if (engine::GameObject* win = curWinObj.get()) {
        win->SetActive(false);
    } else {
        engine::Log::Error("GameRuleMng on " + gameObject()->name + ": no win object template " +
                           kWinObjFolder + spawning->winObjName);
    }
}

void GameRuleMng::OnGameStart() {
    // Opens OnUpdate and OnFixedUpdate; set before the plug-in is told, so its start already runs
    // in a started game.
    gameStart = true;
    if (Main::CurGameType() != GameType::BonusCoin) {
        return;
    }
    if (GRBattleCoinPlus* plus = battleCoinPlus.get()) {
        plus->OnGameStart();
    }
}

// Books one death and decides what follows. A character already dead is turned away here, which
// keeps deadRoleCount from counting it twice when several callers report the same fall.
void GameRuleMng::OnRoleDead(Role* role) {
    if (!role || role->IsDead) {
        return;
    }
    // The death clears the last attacker; the kill is booked to the one noted before.
    engine::Ref<Role> killer = role->lastBeHitRole;
    role->OnDie();
    Player* slot = role->GetPlayer();
    if (!slot) {
        // Roosters and wolves: their own handlers decide what a fall means.
        return;
    }
    Main* main = TheMain();
    if (main && slot == main->selfBattlePlayer.get()) {
        OnSelfDead();
    } else {
        // Counts fighters other than the user; GetResumePlayerCount accounts for the user
        // separately.
        ++deadRoleCount;
        GameResMng* spawning = Spawning();
        if (spawning) {
            // The dead fighter leaves aliveRoles but stays in mainRoles, so the total used below
            // does not shrink with each death.
            std::erase_if(spawning->aliveRoles,
                          [role](const engine::Ref<Role>& alive) { return alive.get() == role; });
        }
        if (Main::CurGameType() == GameType::NormalFight) {
            // With 10 fighters the 9th death of an opponent meets 10 - 1 and the user has won. At
            // the 8th, 10 - 8 leaves two and map items speed up.
            if (deadRoleCount >= GetTotalPlayerCount() - 1) {
                OnSelfWinGame();
                HandleActiveBattleEnd();
            } else if (GetResumePlayerCount() == 2 && spawning) {
                engine::Log::Info("GameRuleMng: two fighters left; map items come quickly");
                spawning->StartQuickGenerMapItem();
            }
        }
        // Reached for opponents alone; the user's character is not destroyed here.
        engine::Destroy(role->gameObject());
    }
    // Listeners must accept a null killer: a character may fall without having been hit, or its
    // attacker may be gone.
    AfterRoleDeadAction.Invoke(killer.get(), role);
}

void GameRuleMng::OnSelfDead() {
    Main* main = TheMain();
    if (!main) {
        return;
    }
    // The game is closed before the load starts. The next type comes from the current game's
    // config; without a config the game ends but no scene is loaded.
    main->OnGameEnd();
    if (main->curGameConfig) {
        main->StartLoadScene(main->curGameConfig->nextType, false);
    }
}

// Leaves a game by passing the steered character off as fallen, so that leaving and dying share
// one way out. The caller sets nextType first if it wants another game than the configured one; if
// the character is already dead, OnRoleDead returns and no load is started from here.
void GameRuleMng::ActiveToNextGame() {
    Role* self = SelfCurRole();
    if (!self) {
        engine::Log::Warning("GameRuleMng: the user has no character to send to the next game");
        return;
    }
    self->OutSide();
    OnRoleDead(self);
}

bool GameRuleMng::IsInFightGame() {
    const GameType type = Main::CurGameType();
    return type == GameType::NormalFight || type == GameType::BonusCoin;
}

// Settles the win: stops the character and the supply of map items, closes the battle screen and
// records first place. Each part is guarded on its own, so a missing manager skips its step and
// the rest still happens.
void GameRuleMng::OnSelfWinGame() {
    Main* main = TheMain();
    if (Role* self = SelfCurRole()) {
        if (APRController* apr = self->apr.get()) {
            apr->ResetAllSpeed();
        }
        if (RoleWeapon* holder = self->rWeapon.get()) {
            holder->OnSelfWinGame();
        }
    }
    GameResMng* spawning = Spawning();
    if (spawning) {
        spawning->StopGenerMapItem();
    }
    isSelfWin = true;
    CloseScreen(Framework::BattleUI);
    if (main) {
        main->selfLastRank = 1;
        if (main->weaponMng) {
            main->weaponMng->OnSelfWinGame();
        }
    }
    if (spawning) {
        spawning->OnSelfWinGame();
    }
    // Called for every win, not just one in the guide battle.
    PlayerArchive::FinishGuideBattle();
}

void GameRuleMng::HandleActiveBattleEnd() {
    engine::GameObject* win = curWinObj.get();
    const Role* self = SelfCurRole();
    if (win) {
        if (self && self->rCurPosRoot) {
            glm::vec3 at = self->rCurPosRoot->position();
            // The win object goes under the winner at height 0, whatever height the body has at
            // that moment.
            at.y = 0;
            win->transform()->SetPosition(at);
        }
        win->SetActive(true);
    }
    const GameResMng* spawning = Spawning();
    if (spawning) {
        Deactivate(spawning->roleStartWinHiding);
    }
    const Main* main = TheMain();
    if (engine::Collider* ground = spawning ? spawning->groundCollider.get() : nullptr) {
        // A negative layer number means the layer was not found, so it must not reach SetLayer.
        if (main && main->weaponDB && main->weaponDB->blockLayer >= 0) {
            ground->gameObject()->SetLayer(main->weaponDB->blockLayer);
        } else {
            engine::Log::Error("GameRuleMng: no Block layer; the floor keeps its layer after the win");
        }
    }
    // Ends a countdown from an earlier call first, so that OnWinTimeEnd does not run twice.
    Main::RemoveCountdown(winTimeCDIdx_);
    winTimeCDIdx_ =
        Main::RegistCountdown(winTime, Framework::CountdownCallback(this, [this](const std::any&) {
                                  winTimeCDIdx_ = -1;
                                  OnWinTimeEnd();
                              }));
    Framework::AudioMgr::PauseMusic();
}

// Second half of the win display: the edges child goes and the second list of objects is hidden,
// the first having been hidden when the win began. The win object itself stays visible.
void GameRuleMng::OnWinTimeEnd() {
    if (engine::GameObject* win = curWinObj.get()) {
        if (engine::Transform* edges = win->transform()->Find(kWinEdgesName)) {
            edges->gameObject()->SetActive(false);
        } else {
            engine::Log::Error("GameRuleMng: the win object " + win->name + " has no child " + kWinEdgesName);
        }
    }
    if (const GameResMng* spawning = Spawning()) {
        Deactivate(spawning->roleEndWinHiding);
    }
}

int GameRuleMng::GetResumePlayerCount() const {
    // Asks the user's own fighter, not the steered character, since a ridden wolf's death says
    // nothing about the fighter. Of 10 with 3 opponents dead, 7 remain, or 6 if the user is dead
    // too.
    const Role* self = SelfOwnRole();
    return GetTotalPlayerCount() - deadRoleCount - (self && self->IsDead ? 1 : 0);
}

int GameRuleMng::GetTotalPlayerCount() const {
    const GameResMng* spawning = Spawning();
    return spawning ? static_cast<int>(spawning->mainRoles.size()) : 0;
}

int GameRuleMng::RemoveFromWallForce() {
    // Without the constant the force is 0 and RemoveFromWall pushes nobody.
    return StaticData::SDConstant::GetInt(kRemoveFromWallForceKey).value_or(0);
}

// Pushes a character in a random horizontal direction with a fixed strength. The draw falls
// anywhere inside the circle, so it is scaled to length 1: (0.3, 0.4) has length 0.5 and becomes
// (0.6, 0.8), which a force of 50 turns into an impulse of (30, 0, 40).
void GameRuleMng::RemoveFromWall(Role* role) {
    APRController* apr = role ? role->apr.get() : nullptr;
    if (!apr) {
        return;
    }
    glm::vec2 flat = engine::Random::insideUnitCircle();
    const float length = glm::length(flat);
    // A draw at the very centre has no direction; any horizontal one will do.
    flat = length > 0 ? flat / length : glm::vec2(1, 0);
    apr->AddForce(glm::vec3(flat.x, 0, flat.y) * static_cast<float>(RemoveFromWallForce()),
                  engine::ForceMode::Impulse);
}

void GameRuleMng::AfterSelfEndLeafing() {}

void GameRuleMng::AfterCalReward() {
    // The reward changes nothing in other game types, where Init looks for no home plug-in.
    if (Main::CurGameType() != GameType::Home) {
        return;
    }
    if (GRHomePlus* plus = homePlus.get()) {
        plus->AfterCalReward();
    }
}

void GameRuleMng::OnRoleOutside(Role* role) {
    if (role) {
        role->OutSide();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameRuleMng)
