#include "ai/controller/BaseRoleAIHandler.h"

#include "ai/controller/RoleAI.h"

#include "engine/behavior/BehaviorTreeAsset.h"

namespace Zor {

void BaseRoleAIHandler::Init(RoleAI* ai, const std::string& id) {
    rAI = ai;
    aiID = id;
}

void BaseRoleAIHandler::OnEndLeafing() {}

std::shared_ptr<const engine::behavior::BehaviorTreeAsset> BaseRoleAIHandler::LoadExtBehaviorTree() {
    return nullptr;
}

} // namespace Zor
