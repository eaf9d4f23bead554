#include "ai/tasks/NewRoleLeafingCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleLeafingCdtional)

engine::behavior::TaskStatus NewRoleLeafingCdtional::OnUpdate() {
    return engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
