#include "ai/tasks/NewRoleTraceCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleTraceCdtional)

engine::behavior::TaskStatus NewRoleTraceCdtional::OnUpdate() {
    return engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
