/*
 * Registers the second name; the inherited task supplies the fields and the answer.
 */
#include "ai/tasks/library/RoleLeafingConditional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleLeafingConditional)

} // namespace Zor
