#include "ai/tasks/NewRoleHideCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleHideCdtional)

engine::behavior::TaskStatus NewRoleHideCdtional::OnUpdate() {
    return engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
