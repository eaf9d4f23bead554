#pragma once

#include "engine/task/Coroutine.h"

#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Task;

// Resumes running tasks at their points of the frame.
class TaskScheduler {
public:
    ~TaskScheduler();

    Coroutine Start(Behaviour* owner, Task task);
    void Stop(CoroutineState& state);

    // After Update: next-frame, timed, predicate, operation and task waits.
    void ResumeFrame();
    // After each physics step.
    void ResumeFixedStep();
    // At the very end of the frame.
    void ResumeEndOfFrame();

    void Clear();
    size_t runningCount() const { return running_.size(); }

private:
    bool IsDue(const CoroutineState& state, WaitKind phase) const;
    void Resume(CoroutineState* state);
    void ResumeDue(WaitKind phase);
    void Compact();

    std::vector<std::shared_ptr<CoroutineState>> running_;
    bool needsCompaction_ = false;
};

} // namespace engine
