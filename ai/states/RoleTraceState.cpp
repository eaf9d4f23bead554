#include "ai/states/RoleTraceState.h"

#include "ai/controller/AIConst.h"
#include "fighters/role/Role.h"

namespace Zor {

RoleTraceState::RoleTraceState(RoleAIFSM* machine) : RoleAIStateBase(AIConst::AITraceState, machine) {}

void RoleTraceState::OnEnter() {}

void RoleTraceState::OnUpdate(float dt) {
    (void)dt;
}

void RoleTraceState::OnExit() {}

void RoleTraceState::OnAtkSuccess(const AttackInfo& info) {
    (void)info;
}

void RoleTraceState::SetState(TraceState next) {
    (void)next;
}

void RoleTraceState::GetRoundPoint(Role* target, glm::vec3& point) {
    (void)target;
    (void)point;
}

} // namespace Zor
