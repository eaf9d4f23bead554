/*
 * Lets the controller do its shrink thinking, then answers with whether the character is now
 * walking into the circle.
 */
#include "ai/tasks/NewRoleInShrinkAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleInShrinkAction)

engine::behavior::TaskStatus NewRoleInShrinkAction::OnUpdate() {
    RoleAI* ai = selfValue ? selfValue->rAI.get() : nullptr;
    if (!ai) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Runs before the query, so the answer reflects this think.
    ai->ShrinkThinking();
    return Answer(ai->IsWalkingIntoShrink());
}

} // namespace Zor
