/*
 * Adds a second character to a query, visited under the derived task's field name; the base does
 * its part first in each step.
 */
#include "ai/tasks/query/RoleTargetQueryAction.h"

#include "fighters/role/Role.h"

namespace Zor {

void RoleTargetQueryAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit(targetField_, target);
}

void RoleTargetQueryAction::OnAwake() {
    RoleQueryAction::OnAwake();
    targetValue = TaskRoleOf(target.get());
}

void RoleTargetQueryAction::OnStart() {
    RoleQueryAction::OnStart();
    targetValue = TaskRoleOf(target.get());
}

} // namespace Zor
