/*
 * Runs a fighter's life in a fight: incoming force is scaled by both sides' weapons, landed hits
 * become energy, and a fall passes through BeforeOutside, BeforeDie and AfterDie. The last
 * attacker is what links the fall's steps: the camera choice and the kill credit both read
 * lastBeHitRole, and AfterDie empties it last. The two control hooks mirror each other, switching
 * updates, input, attacks and the object itself on or off as a slot takes or leaves the fighter.
 */
#include "fighters/role/handlers/MainPlayerHandler.h"

#include "ai/controller/RoleAI.h"
#include "data/static/SDMainRole.h"
#include "data/static/SDWeaponBigMove.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/RoleWeaponData.h"
#include "fighters/weapons/WeaponData.h"
#include "game/Main.h"
#include "screens/names/UINamePanelHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

// The fighters' row of per-diamond bonuses.
constexpr const char* kMainRoleRow = "VuroVir";
// The shield's upgrade row, whose energy a shield shove earns.
constexpr const char* kShieldUpgrade = "Shield_1";
// Energy a rooster victim gives the fighter that hit it.
constexpr float kRoosterEnergy = 5;

} // namespace

MainPlayerHandler::MainPlayerHandler(Role* role) : BaseRoleHandler(role) {
    // The row is stored on the character, not in the handler. A missing row is logged and leaves
    // the pointer null.
    role->sdMainRole = StaticData::SDMainRole::GetData(kMainRoleRow);
    if (!role->sdMainRole) {
        engine::Log::Error("MainPlayerHandler on " + role->gameObject()->name + ": no SDMainRole row \"" +
                           kMainRoleRow + "\"");
    }
}

void MainPlayerHandler::BeforeGameStart() {
    BaseRoleHandler::BeforeGameStart();
    role->SetMainRoleWeapon();
}

void MainPlayerHandler::BeforeStartBeHit(AttackInfo& info, bool addForce) {
    BaseRoleHandler::BeforeStartBeHit(info, addForce);
    RoleWeapon* holder = role->rWeapon.get();
    // A fighter no slot steers takes the hit at its given force, and its holder is not told that
    // the hit started.
    if (!holder || !role->controlledByPlayer) {
        return;
    }
    const RoleWeaponData* held = holder->curRoleWeaponData();
    const WeaponData* data = held ? held->data : nullptr;
    if (holder->IsInBigMove && data && data->sdBigMove) {
        info.hitForce *= data->sdBigMove->beHitForceMulti;
    }
    // The factors multiply: a force of 500 with a big-move factor of 0.5 and an attacker's decay
    // of 0.8 becomes 250, then 200. The holder is called after this, so it sees the final force.
    info.hitForce *= AttackerForceFactor(info.attacker.get());
    holder->OnStartBeHit(info);
}

float MainPlayerHandler::AttackerForceFactor(const Role* attacker) {
    // The user's own hits keep their force; a character without a weapon (a rooster's peck) has no
    // weapon decay to apply.
    const RoleWeapon* holder = attacker && !attacker->realControll ? attacker->rWeapon.get() : nullptr;
    // A null attacker ends up here too, so a hit nobody dealt keeps its force.
    if (!holder || !holder->HasWeapon()) {
        return 1;
    }
    return holder->GetWeaponUpdgradeData(EWeaponProperty::hitForceDecay);
}

void MainPlayerHandler::OnEndBeHit(const std::any& obj) {
    BaseRoleHandler::OnEndBeHit(obj);
    // Unlike the start of the hit, this does not ask who steers the fighter, so a holder hears the
    // end even if control was lost in between.
    if (RoleWeapon* holder = role->rWeapon.get()) {
        holder->OnEndBeHit();
    }
}

void MainPlayerHandler::BeforeDie() {
    BaseRoleHandler::BeforeDie();
    // Set before the rest of the death runs. The rooster and wolf handlers test this flag before
    // they turn on a fighter or let its slot take over.
    role->IsDead = true;
    // The battle screen's kill counter hides with that screen, which comes with the battle's screens.
    if (Main::CurGameType() == GameType::NormalFight) {
        role->OutDiamond();
    }
    // Outside a fight the name panel is closed and holds no label, so this is a fight's death only.
    if (UINamePanelHandler* panel = UINamePanelHandler::Get()) {
        panel->RmeoveName(role);
    }
    if (RoleAI* ai = role->rAI.get()) {
        ai->ClearThinkData();
    }
    if (RoleBottom* bottom = role->rBottom.get()) {
        bottom->SetBigMoveEftActive(false);
    }
}

void MainPlayerHandler::AfterDie() {
    BaseRoleHandler::AfterDie();
    // The base hook comes first, then the listeners go, so OnKillOthers below runs with this
    // fighter's own events already silent.
    ClearLifeListeners();
    if (Role* killer = role->lastBeHitRole.get()) {
        killer->OnKillOthers(role);
    }
    // Emptied only after the killer is credited; kept any longer, it would credit the same
    // attacker with a later fall it had no part in.
    role->lastBeHitRole = {};
}

void MainPlayerHandler::BeforeOutside() {
    BaseRoleHandler::BeforeOutside();
    role->IsOutside = true;
    // Decided here because lastBeHitRole is still set; by the end of AfterDie it is empty.
    if (LastHitBySelf()) {
        ShowOnHitCamera();
    }
}

void MainPlayerHandler::OnHitTarget(const AttackInfo& info) {
    BaseRoleHandler::OnHitTarget(info);
    const Role* victim = info.victim.get();
    RoleWeapon* holder = role->rWeapon.get();
    // The holder must have a weapon because the gain below may come from its upgrade data. Hits
    // during a big move earn nothing.
    if (!victim || !holder || !holder->HasWeapon() || holder->IsInBigMove || info.notAddEnergy) {
        return;
    }
    if (victim->rType == RoleType::LitAnimal) {
        if (Role* attacker = info.attacker.get()) {
            attacker->AddEnergy(kRoosterEnergy, false);
        }
    } else if (victim->rType == RoleType::MainPlayer) {
        // A shield shove earns the shield row's energy whatever weapon is held; any other hit
        // earns the held weapon's. Victims that are neither roosters nor fighters give none.
        const float gain = info.hitObjType == HitObjType::Shield
                               ? StaticData::SDWeaponUpgrade::GetPropertyValue(
                                     StaticData::SDWeaponUpgrade::GetData(kShieldUpgrade),
                                     static_cast<int>(EWeaponProperty::energyPlus))
                               : holder->GetWeaponUpdgradeData(EWeaponProperty::energyPlus);
        role->AddEnergy(gain, false);
    }
}

void MainPlayerHandler::OnPlayerStartCtrl() {
    BaseRoleHandler::OnPlayerStartCtrl();
    role->StartUpdate();
    if (RoleInput* input = role->rInput.get()) {
        input->canInput = true;
    }
    // A fighter that is still leafing gets its input back here but not its attack.
    if (RoleWeapon* holder = role->rWeapon.get(); holder && !role->isLeafing) {
        holder->SetCanAtk(true, true);
    }
    role->gameObject()->SetActive(true);
    if (RoleAI* ai = role->rAI.get()) {
        ai->SetCanThinking(role->realControll);
    }
}

void MainPlayerHandler::OnPlayerEndCtrl() {
    BaseRoleHandler::OnPlayerEndCtrl();
    if (APRController* apr = role->apr.get()) {
        // The body parts are reset while the object is still active; the next step hides it.
        apr->ResetAllAPRPart();
    }
    role->gameObject()->SetActive(false);
    RoleInput* input = role->rInput.get();
    if (input) {
        input->canInput = false;
    }
    if (RoleWeapon* holder = role->rWeapon.get()) {
        holder->SetCanAtk(false, true);
    }
    if (RoleAI* ai = role->rAI.get()) {
        ai->SetCanThinking(false);
    }
    if (input) {
        // Comes after canInput is off, and uses the pointer fetched before the object was hidden.
        input->ResetInputValue();
    }
    role->StopUpdate();
}

} // namespace Zor
