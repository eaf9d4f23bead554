/*
 * Completion callbacks wait for Complete, or run at once if it has already happened.
 */
#include "engine/task/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
    if (isDone_) {
        return;
    }
    // Set before the callbacks run, so one that calls OnCompleted or Complete finds the operation
    // done.
    isDone_ = true;
    progress_ = 1;
    auto callbacks = std::move(completed_);
    for (auto& callback : callbacks) {
        callback();
    }
}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (isDone_) {
        callback();
        return;
    }
    completed_.push_back(std::move(callback));
}

} // namespace engine
