/*
 * Passes on only Running; Failure becomes Success, including the Failure that RunChild gives for a
 * missing child.
 */
#include "engine/behavior/tasks/ReturnSuccess.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(ReturnSuccess)

TaskStatus ReturnSuccess::Execute() {
    return RunChild() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
}

} // namespace engine::behavior
