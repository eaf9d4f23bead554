#include "ai/tasks/library/ChangeBehaviorTreeAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(ChangeBehaviorTreeAction)

void ChangeBehaviorTreeAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit.Enum("aiType", aiType,
               {{"Null", RoleAIType::Null},
                {"NormalFight", RoleAIType::NormalFight},
                {"BonusCoin", RoleAIType::BonusCoin},
                {"LitAnimal", RoleAIType::LitAnimal},
                {"WildAnimal", RoleAIType::WildAnimal}});
    visit("aiID", aiID);
}

void ChangeBehaviorTreeAction::OnStart() {
    NewRoleTask::OnStart();
    if (RoleAI* ai = selfValue ? selfValue->rAI.get() : nullptr) {
        // The tree running this task is replaced; the tree component keeps it alive to the end of this
        // tick.
        ai->ChangeBehaviorTree(aiType, aiID);
    }
}

engine::behavior::TaskStatus ChangeBehaviorTreeAction::OnUpdate() {
    return Answer(selfValue.get() != nullptr);
}

} // namespace Zor
