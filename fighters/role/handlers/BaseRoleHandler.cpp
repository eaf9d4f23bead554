/*
 * Gives the hooks their defaults: they do nothing, CanBeHitPlus agrees, and AfterDie takes down
 * the kill counter. That counter is the one piece of state kept here: ShowOnHitCamera puts it up
 * and sets a flag, and AfterDie reads the flag. An override of AfterDie that skipped the base call
 * would leave the counter on the HUD.
 */
#include "fighters/role/handlers/BaseRoleHandler.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/HitCamera.h"
#include "screens/battle/UIBattleHandler.h"

namespace Zor {

namespace {

// The battle HUD's handler, registered or not.
UIBattleHandler* BattleHUD() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIBattleHandler>(Framework::BattleUI) : nullptr;
}

} // namespace

BaseRoleHandler::BaseRoleHandler(Role* role) : role(role) {}

BaseRoleHandler::~BaseRoleHandler() = default;

void BaseRoleHandler::BeforeGameStart() {}

void BaseRoleHandler::BeforeStartBeHit(AttackInfo&, bool) {}

void BaseRoleHandler::OnEndBeHit(const std::any&) {}

void BaseRoleHandler::BeforeDie() {}

void BaseRoleHandler::AfterDie() {
    if (killCountShown_) {
        // Dropped before the HUD is looked up, so a second call finds nothing to hide even if the
        // HUD was missing the first time.
        killCountShown_ = false;
        if (UIBattleHandler* hud = BattleHUD()) {
            hud->HideSelfCameraKillCount();
        }
    }
}

void BaseRoleHandler::BeforeOutside() {}

void BaseRoleHandler::OnTouchOtherRole(const engine::Collision&, Role*) {}

void BaseRoleHandler::OnOtherRoleTriggerEnter(engine::Collider*, Role*) {}

void BaseRoleHandler::OnOtherRoleTriggerLeave(engine::Collider*, Role*) {}

void BaseRoleHandler::OnHitTarget(const AttackInfo&) {}

void BaseRoleHandler::OnPlayerStartCtrl() {}

void BaseRoleHandler::OnPlayerEndCtrl() {}

void BaseRoleHandler::Update() {}

bool BaseRoleHandler::CanBeHitPlus() {
    return true;
}

bool BaseRoleHandler::LastHitBySelf() const {
    const Main* main = Main::Instance.get();
    const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    // Compares with whatever character the user steers now, so a hit dealt before the user changed
    // characters does not count. The derived handlers empty lastBeHitRole in AfterDie, so ask
    // before that.
    return !role->realControll && self && role->lastBeHitRole.get() == self;
}

void BaseRoleHandler::ShowOnHitCamera() {
    const Main* main = Main::Instance.get();
    if (HitCamera* camera = main && main->cameraMng ? main->cameraMng->hitCamera.get() : nullptr) {
        camera->ShowTarget(role, true);
        if (UIBattleHandler* hud = BattleHUD()) {
            hud->ShowSelfCameraKillCount();
            // Set only when a HUD took the request, so AfterDie never hides a counter this
            // character did not raise.
            killCountShown_ = true;
        }
    }
}

void BaseRoleHandler::ClearLifeListeners() {
    role->DeadAction.Clear();
    role->HitTargetAction.Clear();
    role->ChangeEnergyAction.Clear();
    role->StartHaloAction.Clear();
    role->EndHaloAction.Clear();
    role->AtkSuccessAction.Clear();
}

} // namespace Zor
