/*
 * Turns the child's finished answers around.
 */
#include "engine/behavior/tasks/Inverter.h"

#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Inverter)

TaskStatus Inverter::Execute() {
    switch (TaskStatus status = RunChild()) {
    case TaskStatus::Success:
        return TaskStatus::Failure;
    case TaskStatus::Failure:
        return TaskStatus::Success;
    // Running passes through unchanged. Without a child, RunChild answers Failure, so the result
    // is Success.
    default:
        return status;
    }
}

} // namespace engine::behavior
