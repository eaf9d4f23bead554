/*
 * Strategy of the normal fighter AI, driven by one static data row. Init copies the row's tuning
 * into the controller's decision data, and InitFSM builds the state machine the controller shares.
 * UpdateDecisionData then refreshes the edge distance and the characters and items in view, which
 * the states and the tree read. Without a row the tuning keeps its defaults and the think period
 * is zero.
 */
#include "ai/controller/RoleNormalFightAI.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/states/RoleAIFSM.h"
#include "ai/states/RoleEatItemState.h"
#include "ai/states/RoleHideState.h"
#include "ai/states/RoleLeafingState.h"
#include "ai/states/RoleOnWallState.h"
#include "ai/states/RoleRandomMoveState.h"
#include "ai/states/RoleTraceState.h"
#include "ai/utility/NewAIUtility.h"
#include "data/static/SDNormalFightAI.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {

// How far a fighter looks for items to eat.
constexpr float kEatItemViewDistance = 20.0f;

// The [min, max] pair of a row's list; a list too short is reported and read as zeros.
std::array<float, 2> Pair(const std::vector<float>& list, const char* column, const std::string& id) {
    // A list {2, 5} gives 2 and 5, and entries after the second are ignored; {3} logs a warning
    // and gives 0 and 0.
    if (list.size() < 2) {
        engine::Log::Warning("SDNormalFightAI " + id + ": " + column + " needs a minimum and a maximum");
        return {};
    }
    return {list[0], list[1]};
}

} // namespace

void RoleNormalFightAI::Init(RoleAI* ai, const std::string& id) {
    BaseRoleAIHandler::Init(ai, id);
    if (!ai) {
        return;
    }
    // An empty id skips the lookup and ends in the same error as an unknown one.
    sdAI = id.empty() ? nullptr : StaticData::SDNormalFightAI::GetData(id);
    if (!sdAI) {
        engine::Log::Error("AI of " + ai->gameObject()->name + ": no SDNormalFightAI row \"" + id +
                           "\"; the character is left without AI");
        // Leaves before any tuning is written, so aiVariables keeps its initial values, such as a
        // threatenPlayerCount of 2.
        return;
    }
    RoleAIVariables& vars = ai->aiVariables;
    vars.threatenPlayerCount = sdAI->hideRolesCount;
    vars.threatenPlus = sdAI->threatenPlus;
    vars.threatenMinu = sdAI->threatenMinu;
    vars.normalThreatenMinuTimer = sdAI->normalThreatenMinuTime;
    vars.maxThreatenMinuTimer = sdAI->maxThreatenMinuTime;
    vars.defendAtkPercent = sdAI->defendAtkPercent;
    vars.atkAngleOffset = static_cast<float>(sdAI->atkAngleOffset);
    vars.atkThreatenMinu = sdAI->atkThreatenMinu;
    vars.traceTime = Pair(sdAI->traceTime, "traceTime", id);
    vars.traceInterval = Pair(sdAI->traceInterval, "traceInterval", id);
    vars.defaultEatItemRatio = sdAI->defaultEatItemRatio;
    vars.eatItemRatioDecrease = sdAI->EatItemRoleCountDecrease;
}

// Handler and controller both own the machine through shared pointers, while the states get only
// its raw pointer. A shared pointer kept inside a state would form a cycle, and the machine would
// never be freed.
void RoleNormalFightAI::InitFSM() {
    RoleAI* ai = rAI.get();
    if (!ai) {
        return;
    }
    fsm = std::make_shared<RoleAIFSM>(ai->role.get());
    ai->aiFSM = fsm;
    RoleAIFSM* machine = fsm.get();
    fsm->RegisterState(AIConst::AILeafingState, std::make_shared<RoleLeafingState>(machine));
    fsm->RegisterState(AIConst::AILeaveWallState, std::make_shared<RoleOnWallState>(machine));
    fsm->RegisterState(AIConst::AIRandomMoveState, std::make_shared<RoleRandomMoveState>(machine));
    fsm->RegisterState(AIConst::AITraceState, std::make_shared<RoleTraceState>(machine));
    fsm->RegisterState(AIConst::AIHideState, std::make_shared<RoleHideState>(machine));
    fsm->RegisterState(AIConst::AIEatItemState, std::make_shared<RoleEatItemState>(machine));
}

void RoleNormalFightAI::AfterGameStart() {
    SetTreeSelf();
}

std::string RoleNormalFightAI::GetExtBehaviorName() const {
    return kBehaviorName;
}

// Zero until Init has found a row, so the period is only meaningful after a successful Init.
float RoleNormalFightAI::GetCircleThinkTime() const {
    return sdAI ? sdAI->thinkingTime : 0.0f;
}

void RoleNormalFightAI::UpdateDecisionData() {
    RoleAI* ai = rAI.get();
    Role* self = ai ? ai->role.get() : nullptr;
    if (!self) {
        return;
    }
    RoleAIVariables& vars = ai->aiVariables;
    const Main* main = Main::Instance.get();
    // Without a map or a position root the edge distance of the last refresh stays in place.
    if (const MapManager* map = main ? main->mapMng.get() : nullptr; map && self->rCurPosRoot) {
        vars.edgeDistance = map->GetMinEdgeDistance(self->rCurPosRoot->position());
    }
    // The arrays have a fixed size, so the returned counts tell readers how many slots hold
    // results of this refresh; slots beyond them must not be read.
    vars.inViewRoleCount =
        NewAIUtility::GetAllInViewRoles(self, AIConst::NormalViewDistance, vars.inViewRoles);
    vars.inViewItemsCount = NewAIUtility::FindAllCanEatItems(self, kEatItemViewDistance, vars.inViewItems);
}

void RoleNormalFightAI::OnArriveTarget() {
    RoleAI* ai = rAI.get();
    if (!ai) {
        return;
    }
    // Reaching the end of a chase path turns the body toward the target; arrivals in other states
    // leave the facing alone.
    if (ai->aiFSM && ai->aiFSM->curStateId() == AIConst::AITraceState) {
        ai->SetLookAtTargetRole();
    }
    // The walk to the item is over, so both targets are dropped. The intention itself is left at
    // EatItem here.
    if (ai->aiAction == RoleAIAction::EatItem) {
        ai->SetTargetRole(nullptr);
        ai->SetTargetItem(nullptr);
    }
}

} // namespace Zor
