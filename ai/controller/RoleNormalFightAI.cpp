#include "ai/controller/RoleNormalFightAI.h"

#include "ai/states/RoleAIFSM.h"

namespace Zor {

void RoleNormalFightAI::Init(RoleAI* ai, const std::string& id) {
    BaseRoleAIHandler::Init(ai, id);
}

void RoleNormalFightAI::InitFSM() {}

void RoleNormalFightAI::AfterGameStart() {}

std::string RoleNormalFightAI::GetExtBehaviorName() const {
    return kBehaviorName;
}

float RoleNormalFightAI::GetCircleThinkTime() const {
    return 0;
}

void RoleNormalFightAI::UpdateDecisionData() {}

void RoleNormalFightAI::OnArriveTarget() {}

} // namespace Zor
