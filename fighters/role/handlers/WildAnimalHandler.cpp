#include "fighters/role/handlers/WildAnimalHandler.h"

#include "ai/animals/WildAnimalAI.h"
#include "ai/controller/RoleAI.h"
#include "data/static/SDRole.h"
#include "data/static/SDWildAnimal.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/ETriggerType.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/handlers/BaseRoleWeaponHandler.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "game/rules/GameRuleMng.h"
#include "screens/names/UINamePanelHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Zor {

namespace {

// The wolf's own weapon, made at every game start.
constexpr const char* kMouthWeapon = "WolfMouse";
// The tag of a fighter's pick-up trigger, the collider whose touch takes a wolf over.
constexpr const char* kPlayerTag = "Player";

Framework::UIMgr* Screens() {
    const Main* main = Main::Instance.get();
    return main ? main->uiMgr.get() : nullptr;
}

bool IsPickTrigger(const engine::Collider* collider) {
    return collider && collider->gameObject()->CompareTag(kPlayerTag);
}

} // namespace

WildAnimalHandler::WildAnimalHandler(Role* role) : BaseRoleHandler(role) {
    sdAnimal = role->sdRole ? StaticData::SDWildAnimal::GetData(role->sdRole->id) : nullptr;
    if (!sdAnimal) {
        engine::Log::Error("WildAnimalHandler on " + role->gameObject()->name +
                           ": no SDWildAnimal row; hits neither weaken nor stun it");
    }
    EndTryCtrlAction = Framework::CountdownCallback(role, [this](const std::any& obj) { EndTryCtrl(obj); });
    BackToInitCtrlAction =
        Framework::CountdownCallback(role, [this](const std::any& obj) { BackToInitRole(obj); });
}

void WildAnimalHandler::BeforeGameStart() {
    BaseRoleHandler::BeforeGameStart();
    if (Weapon* mouth = role->GenerWeapon(kMouthWeapon)) {
        // The mouth bites by the wolf's attacks; it is not an item anyone picks up.
        mouth->SetCanTrigger(false);
    }
}

void WildAnimalHandler::BeforeStartBeHit(AttackInfo& info, bool addForce) {
    BaseRoleHandler::BeforeStartBeHit(info, addForce);
    if (!sdAnimal) {
        return;
    }
    info.hitForce *= 1 - sdAnimal->hitForceDecrease;
    if (role->controlledByPlayer || role->halo) {
        return;
    }
    beHitTime += 1;
    if (beHitTime >= sdAnimal->hitHaloCount) {
        beHitTime = 0;
        role->StartHalo();
    }
}

bool WildAnimalHandler::CanBeHitPlus() {
    return BaseRoleHandler::CanBeHitPlus() && !role->halo;
}

void WildAnimalHandler::Update() {
    BaseRoleHandler::Update();
    const RoleWeapon* holder = role->rWeapon.get();
    if (BaseRoleWeaponHandler* bite = role->controlledByPlayer && holder ? holder->curHandler() : nullptr) {
        bite->TryStartAtk();
    }
}

void WildAnimalHandler::OnOtherRoleTriggerEnter(engine::Collider* collider, Role* other) {
    BaseRoleHandler::OnOtherRoleTriggerEnter(collider, other);
    if (!IsPickTrigger(collider) || !other) {
        return;
    }
    if (tryPickedPlayer) {
        if (other->GetPlayer() == tryPickedPlayer) {
            tryPickedTouches += 1;
        }
        return;
    }
    const RoleAI* ai = role->rAI.get();
    if (ai && ai->aiAction == RoleAIAction::Halo && other->controlledByPlayer && !role->controlledByPlayer) {
        if (Player* slot = other->GetPlayer()) {
            StartTryCtrl(slot);
        }
    }
}

void WildAnimalHandler::OnOtherRoleTriggerLeave(engine::Collider* collider, Role* other) {
    BaseRoleHandler::OnOtherRoleTriggerLeave(collider, other);
    // The trigger touches the wolf bone by bone: the take-over is off once it touches none of them.
    if (tryPickedPlayer && IsPickTrigger(collider) && other && other->GetPlayer() == tryPickedPlayer &&
        --tryPickedTouches <= 0) {
        StopTryCtrl();
    }
}

void WildAnimalHandler::StartTryCtrl(Player* player) {
    tryPickedPlayer = player;
    tryPickedTouches = 1;
    tryCtrlIdx = Main::RegistCountdown(kTryCtrlTime, EndTryCtrlAction);
    if (Framework::UIMgr* screens = Screens(); screens && player->realControll) {
        screens->OpenUISync(Framework::CircleTipsUI, {ETriggerType::BattleWeapon, kTryCtrlTime});
    }
}

void WildAnimalHandler::StopTryCtrl() {
    Main::RemoveCountdown(tryCtrlIdx);
    if (Framework::UIMgr* screens = Screens(); screens && tryPickedPlayer && tryPickedPlayer->realControll) {
        screens->CloseUI(Framework::CircleTipsUI);
    }
    tryPickedPlayer = nullptr;
}

void WildAnimalHandler::EndTryCtrl(const std::any&) {
    // The countdown has ended by itself; its id is no longer ours to remove. One called off in the
    // frame it started still ends, with no slot pending.
    tryCtrlIdx = -1;
    Player* slot = tryPickedPlayer;
    const Role* toucher = slot ? slot->curRole.get() : nullptr;
    if (!toucher || toucher->IsDead || role->IsDead) {
        StopTryCtrl();
        return;
    }
    slot->SetRole(role);
    if (Framework::CountdownHelper* countdowns = Main::Countdowns(); countdowns && role->controlledByPlayer) {
        Main::RemoveCountdown(backToInitRoleIdx);
        backToInitRoleIdx = countdowns->Regist(sdAnimal ? sdAnimal->ctrlTime : 0, BackToInitCtrlAction,
                                               role->GetPlayer());
    }
    StopTryCtrl();
}

void WildAnimalHandler::OnPlayerStartCtrl() {
    BaseRoleHandler::OnPlayerStartCtrl();
    const Player* slot = role->GetPlayer();
    if (!slot) {
        return;
    }
    beHitTime = 0;
    if (APRController* apr = role->apr.get()) {
        apr->ResetLookRotation();
    }
    RoleAI* ai = role->rAI.get();
    if (!ai) {
        return;
    }
    const Role* own = slot->initRole.get();
    if (slot->realControll) {
        ai->SetCanThinking(false);
    } else if (own && own->sdRole) {
        // A computer slot steers the wolf with its own fighter's mind.
        ai->ChangeBehaviorTree(static_cast<RoleAIType>(own->sdRole->aiType), own->sdRole->aiID);
    }
}

void WildAnimalHandler::OnPlayerEndCtrl() {
    BaseRoleHandler::OnPlayerEndCtrl();
    RoleAI* ai = role->rAI.get();
    const StaticData::SDRole* own = role->sdRole;
    if (!ai || !own || role->IsDead) {
        return;
    }
    const auto ownType = static_cast<RoleAIType>(own->aiType);
    if (ai->aiType == ownType) {
        // The user rode it with thinking off; its own AI has already heard the rider leave.
        ai->SetCanThinking(true);
        return;
    }
    // A computer rider's mind steered it: its own comes back and waits, as after any rider.
    ai->ChangeBehaviorTree(ownType, own->aiID);
    if (auto* wolfAI = dynamic_cast<WildAnimalAI*>(ai->curHandler.get())) {
        wolfAI->OnLeavePlayerCtrl(nullptr);
    }
}

void WildAnimalHandler::BackToInitRole(const std::any& curPlayer) {
    Main::RemoveCountdown(backToInitRoleIdx);
    Player* slot = role->controlledByPlayer ? role->GetPlayer() : nullptr;
    const Player* const* given = std::any_cast<Player*>(&curPlayer);
    if (slot && given && *given == slot) {
        slot->BackToInitRole();
    }
}

void WildAnimalHandler::BeforeDie() {
    BaseRoleHandler::BeforeDie();
    role->IsDead = true;
    // Nothing of a take-over outlives the wolf: the ring closes, and neither the take-over nor the
    // return runs on a wolf that has gone.
    StopTryCtrl();
    const Main* main = Main::Instance.get();
    Player* slot = role->controlledByPlayer ? role->GetPlayer() : nullptr;
    if (slot && main && slot == main->selfBattlePlayer.get() && slot->initRole) {
        // The user's fighter falls with the wolf it rode: it comes back beside the wolf and dies there.
        BackToInitRole(std::any(slot));
        if (Role* own = slot->initRole.get()) {
            // Through the rules, so the user's death ends the game as any fall would.
            if (GameRuleMng* rules = main->gameRuleMng.get()) {
                rules->OnRoleDead(own);
            } else {
                own->OnDie();
            }
        }
    }
    Main::RemoveCountdown(backToInitRoleIdx);
    if (UINamePanelHandler* panel = UINamePanelHandler::Get()) {
        panel->RmeoveName(role);
    }
    if (RoleAI* ai = role->rAI.get()) {
        ai->ClearThinkData();
    }
}

void WildAnimalHandler::AfterDie() {
    BaseRoleHandler::AfterDie();
    ClearLifeListeners();
    role->StartCtrlByPlayerAction.Clear();
    role->lastBeHitRole = {};
    engine::Destroy(role->gameObject());
}

void WildAnimalHandler::BeforeOutside() {
    BaseRoleHandler::BeforeOutside();
    role->IsOutside = true;
    if (role->controlledByPlayer && LastHitBySelf()) {
        ShowOnHitCamera();
    }
}

} // namespace Zor
