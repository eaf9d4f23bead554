#include "ai/states/RoleHideState.h"

#include "ai/controller/AIConst.h"
#include "fighters/role/Role.h"

namespace Zor {

RoleHideState::RoleHideState(RoleAIFSM* machine) : RoleAIStateBase(AIConst::AIHideState, machine) {}

void RoleHideState::OnEnter() {}

void RoleHideState::OnUpdate(float dt) {
    (void)dt;
}

void RoleHideState::OnExit() {}

void RoleHideState::DoHide(const HidePointData& data) {
    (void)data;
}

void RoleHideState::SetState(HideState next) {
    (void)next;
}

void RoleHideState::FindOtherHidePoints(Role* target) {
    (void)target;
}

bool RoleHideState::IsNearEdge() {
    return false;
}

void RoleHideState::LeaveEdge() {}

void RoleHideState::LeaveAway() {}

} // namespace Zor
