#pragma once

#include "ai/controller/RoleAIType.h"
#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

#include <string>

namespace Zor {

// Hands the character to another kind of AI with its own tree (a wolf ridden by a computer fighter
// takes the rider's AI).
class ChangeBehaviorTreeAction : public NewRoleTask<engine::behavior::Action> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The AI kind and row id taken. Asset data.
    RoleAIType aiType = RoleAIType::Null;
    std::string aiID;
};

} // namespace Zor
