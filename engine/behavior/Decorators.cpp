/*
 * Tasks that run their child through RunChild and rewrite its answer: turned round, forced to
 * Success, or used to decide whether to go on. The repeating ones loop by answering Running, with
 * one child run per Execute.
 */
#include "engine/behavior/Decorators.h"

#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/TaskRegistry.h"

namespace engine::behavior {

ENGINE_REGISTER_TASK(Inverter)
ENGINE_REGISTER_TASK(ReturnSuccess)
ENGINE_REGISTER_TASK(UntilFailure)
ENGINE_REGISTER_TASK(Repeater)

TaskStatus Inverter::Execute() {
    switch (TaskStatus status = RunChild()) {
    case TaskStatus::Success:
        return TaskStatus::Failure;
    case TaskStatus::Failure:
        return TaskStatus::Success;
    default:
        return status;
    }
}

TaskStatus ReturnSuccess::Execute() {
    return RunChild() == TaskStatus::Running ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus UntilFailure::Execute() {
    return RunChild() == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Running;
}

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
    // Without repeatForever, a count of 3 answers Running after the first two finished runs and
    // Success after the third; a count of 0 or less still lets the child finish once.
    ++done_;
    return !repeatForever && done_ >= count ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace engine::behavior
