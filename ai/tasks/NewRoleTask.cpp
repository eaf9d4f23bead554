#include "ai/tasks/NewRoleTask.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

namespace Zor {

Role* TaskRoleOf(const engine::behavior::SharedObject* self) {
    return self ? dynamic_cast<Role*>(self->Value.get()) : nullptr;
}

RoleAIVariables* TaskAIVariablesOf(Role* role) {
    return role && role->rAI ? &role->rAI->aiVariables : nullptr;
}

} // namespace Zor
