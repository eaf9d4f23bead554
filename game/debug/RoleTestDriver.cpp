/*
 * Runs a repeating test fight with characters already placed in the scene. Start prepares the map,
 * tables, characters and player slots once, then StartRound puts everyone back at the beginning of
 * each round. Update steps the characters, judges falls, reads the keys and counts down to the
 * next round, while FixedUpdate passes on the physics step. Judge sets the restart timer when the
 * user's character falls, and Update acts on it. Other code sees the fight through Main, which is
 * given pointers to this component's configuration and computer slots, so OnDestroy has to
 * withdraw them.
 */
#include "game/debug/RoleTestDriver.h"

#include "data/static/SDRole.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/MathUtil.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <limits>

namespace Zor {

namespace {

// The key that starts a new round at once, the key of the developer hit, and the key that fills the
// user's energy bar (its weapon's super skill starts).
constexpr engine::KeyCode kRestartKey = engine::KeyCode::R;
constexpr engine::KeyCode kHitKey = engine::KeyCode::H;
constexpr engine::KeyCode kEnergyKey = engine::KeyCode::E;
// The user's slot index; computer slots count up from the next one.
constexpr int kSelfPlayerIdx = 0;
// Height offset of the developer hit's knock-back, so the shove lifts a little.
constexpr float kHitYOffset = 0.3f;

// Shared test for both ends of the developer hit and for the energy key: a character that never
// initialised, has died or has left the arena takes no part.
bool InPlay(const Role& role) {
    return role.isInit && !role.IsDead && !role.IsOutside;
}

} // namespace

void RoleTestEntry::Fields(engine::FieldVisitor& visitor) {
    visitor("role", role);
    visitor("type", type);
    visitor("roleID", roleID);
    visitor("realControll", realControll);
    visitor("dress", dress);
}

RoleTestDriver::RoleTestDriver() {
    config_.type = GameType::NormalFight;
}

RoleTestDriver::~RoleTestDriver() = default;

void RoleTestDriver::Fields(engine::FieldVisitor& visitor) {
    visitor("map", map);
    visitor("roles", roles);
    visitor("dropHeight", dropHeight);
    visitor("deathHeight", deathHeight);
    visitor("restartDelay", restartDelay);
    visitor("armedStart", armedStart);
    visitor("initDiamondCount", initDiamondCount);
    visitor("hitForce", hitForce);
    visitor("hitTime", hitTime);
    visitor("hitForceDecrease", hitForceDecrease);
}

bool RoleTestDriver::EnsureStaticData() {
    // A filled role table is taken as the sign that all the start-up tables are loaded, so they
    // are not read a second time.
    if (!StaticData::SDRole::dataList.empty()) {
        return true;
    }
    return Framework::StaticDataLoader::InitStaticData(Framework::StaticDataLoader::StartupTableNames(),
                                                       Const::STATIC_DATA_PATH);
}

void RoleTestDriver::Start() {
    Main* main = Main::Instance.get();
    if (MapManager* edge = map.get()) {
        edge->Init();
        if (main) {
            main->mapMng = edge;
        }
    }
    if (main) {
        main->curGameConfig = &config_;
    }
    if (!EnsureStaticData()) {
        // Start carries on after this error; characters whose Init did not succeed are passed over
        // by the isInit tests in StartRound and Judge.
        engine::Log::Error("RoleTestDriver: the static tables did not load; the characters stay inert");
    } else if (main && main->weaponDB && main->weaponDB->weaponsDic.empty()) {
        // The main object joined the weapon rows before the arena loaded the tables.
        main->weaponDB->Init();
    }
    for (RoleTestEntry& entry : roles) {
        Role* role = entry.role.get();
        if (!role) {
            engine::Log::Error("RoleTestDriver on " + gameObject()->name + ": an entry names no character");
            continue;
        }
        // Set ahead of Init, so anything Init derives from who controls the character sees the
        // right value.
        role->realControll = entry.realControll;
        role->Init(entry.type, entry.roleID);
        for (const std::string& dressId : entry.dress) {
            if (role->rDress) {
                role->rDress->AddDress(dressId);
            }
        }
        // Remembered once, after setup, so that every round starts from the same spot however far
        // the character has wandered.
        entry.homePos = role->RootPosition();
    }
    // The slots must exist before StartRound, which walks playersDic to reset them.
    MakePlayers();
    if (main && main->poolMgrCollection) {
        main->poolMgrCollection->PreLoadDiamond();
    }
    started_ = true;
    StartRound();
}

void RoleTestDriver::MakePlayers() {
    Main* main = Main::Instance.get();
    if (!main) {
        engine::Log::Error("RoleTestDriver: no main object; the fighters get no player slots");
        return;
    }
    if (!main->selfBattlePlayer) {
        main->selfBattlePlayer = std::make_unique<Player>(kSelfPlayerIdx, true);
    }
    int nextIdx = kSelfPlayerIdx + 1;
    for (RoleTestEntry& entry : roles) {
        Role* role = entry.role.get();
        if (!role || entry.type != RoleType::MainPlayer) {
            continue;
        }
        // Every entry with realControll maps to the one user slot, so the list should hold a
        // single such entry.
        Player* slot = main->selfBattlePlayer.get();
        if (!entry.realControll) {
            // Entries for the user and two computer fighters get the indices 0, 1 and 2. The
            // players_ list owns the computer slots, while playersDic holds plain pointers to
            // them.
            slot = players_.emplace_back(std::make_unique<Player>(nextIdx++, false)).get();
        }
        main->playersDic[slot->playerIdx] = slot;
        slot->SetRole(role);
        role->InitName();
    }
}

void RoleTestDriver::StartRound() {
    // Disarms the timer, so a restart by key during the delay is not followed by a second one.
    restartIn_ = -1;
    if (Main* main = Main::Instance.get()) {
        // Stays false until Update finds that no character is leafing any more.
        main->isStartGame = false;
        for (const auto& [idx, slot] : main->playersDic) {
            slot->OnGameStart(initDiamondCount);
        }
    }
    for (RoleTestEntry& entry : roles) {
        Role* role = entry.role.get();
        if (!role || !role->isInit) {
            continue;
        }
        entry.judged = false;
        if (role->apr) {
            // With a home height of 1 and a dropHeight of 5, the character starts the round at
            // height 6.
            role->apr->SetPosition(entry.homePos + glm::vec3(0, dropHeight, 0));
        }
        role->OnGameStart();
        // Only entries of type MainPlayer are disarmed; other characters keep what they carry.
        if (!armedStart && entry.type == RoleType::MainPlayer && role->rWeapon) {
            role->rWeapon->DropWeapon(false);
        }
    }
}

// Fills in an attack record by hand and reports it to both sides, the victim through OnBeHit and
// the attacker through OnHitTarget, without a weapon having to touch anyone.
bool RoleTestDriver::HitNearest() {
    Role* self = SelfRole();
    if (!self || !self->rCurPosRoot || !InPlay(*self)) {
        return false;
    }
    const glm::vec3 from = self->rCurPosRoot->position();
    Role* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const RoleTestEntry& entry : roles) {
        Role* other = entry.role.get();
        if (!other || other == self || !other->rCurPosRoot || !InPlay(*other)) {
            continue;
        }
        const float distance = glm::distance(from, other->rCurPosRoot->position());
        // The strict comparison keeps the earlier entry when two are equally far away.
        if (distance < best) {
            best = distance;
            nearest = other;
        }
    }
    // Only the nearest character is asked. If it cannot be hit, the key does nothing, even with
    // another character close by.
    if (!nearest || !nearest->CanBeHit(self)) {
        return false;
    }
    AttackInfo info;
    info.attacker = self;
    info.victim = nearest;
    info.hitObjType = HitObjType::Weapon;
    info.hitYOffset = kHitYOffset;
    info.hitPoint = from;
    // The height difference is dropped before normalising, so an offset of (3, 1, 4) becomes the
    // direction (0.6, 0, 0.8). Any lift comes from hitYOffset instead.
    info.hitDir =
        Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(nearest->rCurPosRoot->position() - from));
    info.hitForce = hitForce;
    info.hitTime = hitTime;
    info.hitForceDecrease = hitForceDecrease;
    nearest->OnBeHit(info, true);
    self->OnHitTarget(info);
    return true;
}

bool RoleTestDriver::FillSelfEnergy() {
    Role* self = SelfRole();
    if (!self || !InPlay(*self)) {
        return false;
    }
    self->AddEnergy(self->maxEnergy(), true);
    return true;
}

void RoleTestDriver::Update() {
    if (!started_) {
        return;
    }
    StepAll(&Role::OnUpdate);
    // Judged after the step, so a fall is measured at the heights this frame's step has left.
    Judge();
    bool anyLeafing = false;
    for (const RoleTestEntry& entry : roles) {
        const Role* role = entry.role.get();
        anyLeafing = anyLeafing || (role && role->isLeafing);
    }
    // Once true, the flag holds for the rest of the round, as nothing in this driver clears it
    // before the next StartRound; a rooster that is leafing again later does not take it back.
    if (Main* main = Main::Instance.get(); main && !anyLeafing) {
        main->isStartGame = true;
    }
    if (engine::Input::GetKeyDown(kHitKey)) {
        HitNearest();
    }
    if (engine::Input::GetKeyDown(kEnergyKey)) {
        FillSelfEnergy();
    }
    bool restartDue = false;
    // A negative value means no restart is pending. With 0.01 seconds left, a frame of 0.016 takes
    // the timer to -0.006 and the round restarts. Since Judge runs earlier in the same Update, a
    // restartDelay of 0 restarts within the very frame of the fall.
    if (restartIn_ >= 0) {
        restartIn_ -= engine::Time::deltaTime();
        restartDue = restartIn_ < 0;
    }
    if (restartDue || engine::Input::GetKeyDown(kRestartKey)) {
        StartRound();
    }
}

void RoleTestDriver::Judge() {
    for (RoleTestEntry& entry : roles) {
        Role* role = entry.role.get();
        // Comes before the height test, so that a returned character can be judged again on its
        // next fall.
        if (role && entry.judged && role->isLeafing && !role->IsDead) {
            // A rooster put back after its fall is in play again.
            entry.judged = false;
        }
        // The judged flag makes a fall count once, although the body stays below the limit for
        // many frames. A character exactly at deathHeight is still in play.
        if (!role || !role->isInit || entry.judged || !role->rCurPosRoot ||
            role->rCurPosRoot->position().y >= deathHeight) {
            continue;
        }
        entry.judged = true;
        role->OutSide();
        role->OnDie();
        // Falls of computer characters leave the round running; only the user's fall sets the
        // timer.
        if (entry.realControll) {
            restartIn_ = restartDelay;
        }
    }
}

void RoleTestDriver::FixedUpdate() {
    if (started_) {
        StepAll(&Role::OnFixedUpdate);
    }
}

void RoleTestDriver::OnDestroy() {
    Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    for (const std::unique_ptr<Player>& slot : players_) {
        // The map's pointers must go before players_ frees the slots they point to. The user's
        // slot belongs to Main and stays.
        main->playersDic.erase(slot->playerIdx);
    }
    // Cleared only while it still points here, so a configuration set by someone else in the
    // meantime is kept.
    if (main->curGameConfig == &config_) {
        main->curGameConfig = nullptr;
    }
}

// The step is passed as a member pointer, so the frame and physics steps share one loop and visit
// the characters in the same order.
void RoleTestDriver::StepAll(void (Role::*step)()) {
    for (RoleTestEntry& entry : roles) {
        if (Role* role = entry.role.get()) {
            (role->*step)();
        }
    }
}

// Found through the user's slot rather than the entry list, so it is null until MakePlayers has
// bound a character.
Role* RoleTestDriver::SelfRole() const {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleTestDriver)
