/*
 * Registers the marker task, which adds no behaviour of its own.
 */
#include "ai/tasks/library/RoleActionReset.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleActionReset)

} // namespace Zor
