/*
 * Passes wandering on to the character's controller and succeeds at once. A character without a
 * controller succeeds too, though nothing starts it moving.
 */
#include "ai/tasks/library/RoleRandomMoveAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleRandomMoveAction)

engine::behavior::TaskStatus RoleRandomMoveAction::OnUpdate() {
    if (!selfValue) {
        return Answer(false);
    }
    if (RoleAI* ai = selfValue->rAI.get()) {
        ai->StartRandomMove();
    }
    return Answer(true);
}

} // namespace Zor
