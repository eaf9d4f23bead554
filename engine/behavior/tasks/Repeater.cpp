/*
 * Counts finished child runs across ticks.
 */
#include "engine/behavior/tasks/Repeater.h"

#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Repeater)

void Repeater::Fields(TaskFieldVisitor& visit) {
    visit("count", count);
    visit("repeatForever", repeatForever);
    visit("endOnFailure", endOnFailure);
}

TaskStatus Repeater::Execute() {
    TaskStatus status = RunChild();
    if (status == TaskStatus::Running) {
        return status;
    }
    if (status == TaskStatus::Failure && endOnFailure) {
        return TaskStatus::Failure;
    }
    ++done_;
    // With count 3, the first two runs leave done_ at 1 and 2 and answer Running; the third
    // answers Success. The test follows the run, so a count of 0 still runs the child once.
    return !repeatForever && done_ >= count ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace engine::behavior
