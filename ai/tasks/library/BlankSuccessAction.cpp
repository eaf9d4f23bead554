/*
 * Registers the task by name; its result comes from the inherited Action.
 */
#include "ai/tasks/library/BlankSuccessAction.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(BlankSuccessAction)

} // namespace Zor
