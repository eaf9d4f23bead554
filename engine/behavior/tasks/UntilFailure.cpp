/*
 * Success from the child also answers Running, which leaves its next run to a later tick.
 */
#include "engine/behavior/tasks/UntilFailure.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(UntilFailure)

TaskStatus UntilFailure::Execute() {
    return RunChild() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace engine::behavior
