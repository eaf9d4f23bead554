/*
 * Supplies the coin fighter's settings and its reactions to the round. InitFSM builds the state
 * machine, while the behaviour tree named here makes the choices at a short fixed think period.
 * Arriving at a target brings the next think forward, and the battle's end replaces thinking with
 * one fixed walking direction.
 */
#include "ai/coinround/RoleBonusCoinAI.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/states/RoleAIFSM.h"
#include "ai/states/RoleLeafingState.h"
#include "ai/states/RoleOnWallState.h"
#include "ai/states/RoleRandomMoveState.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/scene/Transform.h"

namespace Zor {

void RoleBonusCoinAI::InitFSM() {
    RoleAI* ai = rAI.get();
    if (!ai) {
        return;
    }
    auto fsm = std::make_shared<RoleAIFSM>(ai->role.get());
    ai->aiFSM = fsm;
    // The states receive a plain pointer, since shared ownership back to the machine that holds
    // them would keep both alive forever.
    RoleAIFSM* machine = fsm.get();
    fsm->RegisterState(AIConst::AILeafingState, std::make_shared<RoleLeafingState>(machine));
    fsm->RegisterState(AIConst::AILeaveWallState, std::make_shared<RoleOnWallState>(machine));
    fsm->RegisterState(AIConst::AIRandomMoveState, std::make_shared<RoleRandomMoveState>(machine));
}

void RoleBonusCoinAI::AfterGameStart() {
    SetTreeSelf();
}

std::string RoleBonusCoinAI::GetExtBehaviorName() const {
    return kBehaviorName;
}

float RoleBonusCoinAI::GetCircleThinkTime() const {
    return kThinkTime;
}

void RoleBonusCoinAI::OnBattleEnd() {
    RoleAI* ai = rAI.get();
    if (!ai) {
        return;
    }
    ai->ClearThinkData();
    const Role* self = ai->role.get();
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    if (self && self->rCurPosRoot && map && map->centerPoint) {
        // Position minus centre points outward: a fighter at (3, 0, 4) with the centre at the
        // origin gets (3, 0, 4).
        ai->SetMoveDir(self->rCurPosRoot->position() - map->centerPoint->position());
    }
}

void RoleBonusCoinAI::OnArriveTarget() {
    if (RoleAI* ai = rAI.get()) {
        ai->ThinkNextFrame();
    }
}

} // namespace Zor
