#include "ai/tasks/NewRoleEatItemCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleEatItemCdtional)

engine::behavior::TaskStatus NewRoleEatItemCdtional::OnUpdate() {
    return engine::behavior::TaskStatus::Failure;
}

} // namespace Zor
