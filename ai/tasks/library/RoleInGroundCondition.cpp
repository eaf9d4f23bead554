/*
 * Looks its character up on every update instead of keeping it, so a change of the variable counts
 * at once.
 */
#include "ai/tasks/library/RoleInGroundCondition.h"

#include "ai/tasks/NewRoleTask.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleInGroundCondition)

void RoleInGroundCondition::Fields(engine::behavior::TaskFieldVisitor& visit) {
    visit("role", role);
}

engine::behavior::TaskStatus RoleInGroundCondition::OnUpdate() {
    // An empty variable or an object that is not a Role gives null and fails.
    const Role* character = TaskRoleOf(role.get());
    return character && character->isOnGround ? engine::behavior::TaskStatus::Success
                                              : engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
