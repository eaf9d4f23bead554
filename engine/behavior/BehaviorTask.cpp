#include "engine/behavior/BehaviorTask.h"

#include "engine/behavior/TickTrace.h"

namespace engine::behavior {

TaskStatus BehaviorTask::Run(TickTrace* trace) {
    trace_ = trace;
    size_t slot = trace ? trace->Open(this) : 0;
    if (!running_) {
        running_ = true;
        OnStart();
    }
    TaskStatus status = Execute();
    // A task the tree stopped during its own step has already ended.
    if (status != TaskStatus::Running && running_) {
        running_ = false;
        OnEnd();
    }
    if (trace) {
        trace->Close(slot, status);
    }
    return status;
}

void BehaviorTask::Stop() {
    if (running_) {
        running_ = false;
        OnEnd();
    }
}

} // namespace engine::behavior
