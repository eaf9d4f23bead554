/*
 * Runs tasks in slices between their waits. Start runs a task up to its first wait, where
 * WaitAwaiter records in the CoroutineState what it waits for and when the wait began. The three
 * resume passes then walk the same list, ask IsDue about each state and resume those that are
 * ready. Stopping or finishing a task only flags its entry; Compact takes it off the list later.
 */
#include "engine/task/TaskScheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Task.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace engine {

CoroutineState::~CoroutineState() {
    if (root) {
        // Destroying the root also destroys the Task objects held in its frame, and with them the
        // frames of awaited children. Stop and Resume clear root after destroying it, so that this
        // does not happen twice.
        root.destroy();
    }
}

bool Coroutine::IsRunning() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrowing the exception in flight gives access to its type; the handlers swallow it, so
        // it does not reach the caller of resume().
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Task stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Task stopped by an unknown exception");
    }
    if (state) {
        // FinalAwaiter reads this flag next and leaves the awaiting parent suspended, so an
        // exception in a child ends the whole task.
        state->stopped = true;
    }
}

void WaitAwaiter::await_suspend(Task::Handle handle) {
    CoroutineState& state = *handle.promise().state;
    // The waiting frame may be nested several tasks deep; it must be the one resumed, not the
    // root.
    state.current = handle;
    state.wait = kind;
    state.stampFrame = Time::frameCount();
    state.stampFixedStep = Time::fixedStepCount();
    if (kind == WaitKind::ScaledSeconds) {
        state.until = Time::time() + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        state.until = Time::realtimeSinceStartup() + seconds;
    }
    state.predicate = std::move(predicate);
    state.operation = std::move(operation);
    state.awaited = coroutine.state();
}

WaitAwaiter NextFrame() {
    return {.kind = WaitKind::NextFrame};
}
WaitAwaiter WaitForSeconds(float seconds) {
    return {.kind = WaitKind::ScaledSeconds, .seconds = seconds};
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {.kind = WaitKind::RealSeconds, .seconds = seconds};
}
WaitAwaiter WaitForFixedUpdate() {
    return {.kind = WaitKind::FixedStep};
}
WaitAwaiter WaitForEndOfFrame() {
    return {.kind = WaitKind::EndOfFrame};
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {.kind = WaitKind::Until, .predicate = std::move(predicate)};
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {.kind = WaitKind::While, .predicate = std::move(predicate)};
}
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {.kind = WaitKind::Operation, .operation = std::move(operation)};
}
WaitAwaiter WaitFor(Coroutine coroutine) {
    return {.kind = WaitKind::Coroutine, .coroutine = std::move(coroutine)};
}

TaskScheduler::~TaskScheduler() {
    Clear();
}

Coroutine TaskScheduler::Start(Behaviour* owner, Task task) {
    if (!task.valid()) {
        return {};
    }
    auto state = std::make_shared<CoroutineState>();
    state->owner = owner;
    Task::Handle handle = task.Release();
    handle.promise().state = state.get();
    state->root = handle;
    state->current = handle;
    // The state is listed before its first step, which runs inside this call. A task that ends in
    // that step is already finished when the handle is returned, and stays listed until the next
    // Compact.
    running_.push_back(state);
    Resume(state.get());
    return Coroutine(state);
}

void TaskScheduler::Stop(CoroutineState& state) {
    if (state.stopped || state.finished) {
        return;
    }
    state.stopped = true;
    needsCompaction_ = true;
    // A task that stops itself is torn down once it has suspended, never while its frame runs.
    if (!state.running && state.root) {
        state.root.destroy();
        state.root = {};
    }
}

bool TaskScheduler::IsDue(const CoroutineState& state, WaitKind phase) const {
    if (state.running || state.stopped || state.finished) {
        return false;
    }
    if (phase == WaitKind::FixedStep || phase == WaitKind::EndOfFrame) {
        // A fixed-step wait begun at step count 7 is due from count 8 on, so it cannot end within
        // the step that began it.
        return state.wait == phase &&
               (phase == WaitKind::EndOfFrame || Time::fixedStepCount() > state.stampFixedStep);
    }
    // A wait begun in frame 10 is due in frame 11 at the earliest, even for zero seconds. The
    // predicates are not called before then either.
    bool laterFrame = Time::frameCount() > state.stampFrame;
    switch (state.wait) {
    case WaitKind::NextFrame:
        return laterFrame;
    case WaitKind::ScaledSeconds:
        return laterFrame && Time::time() >= state.until;
    case WaitKind::RealSeconds:
        return laterFrame && Time::realtimeSinceStartup() >= state.until;
    case WaitKind::Until:
        return laterFrame && (!state.predicate || state.predicate());
    case WaitKind::While:
        return laterFrame && (!state.predicate || !state.predicate());
    case WaitKind::Operation:
        return laterFrame && (!state.operation || state.operation->isDone());
    case WaitKind::Coroutine: {
        auto awaited = state.awaited.lock();
        // There is no frame check here: a task listed after the one it awaits can go on in the
        // same pass. An expired state counts as ended.
        return !awaited || awaited->finished || awaited->stopped;
    }
    default:
        return false;
    }
}

void TaskScheduler::Resume(CoroutineState* state) {
    // The old wait is cleared before resuming, because the coroutine records its next wait during
    // resume() and clearing afterwards would wipe that out.
    state->wait = WaitKind::None;
    if (state->predicate) {
        state->predicate = nullptr;
    }
    if (state->operation) {
        state->operation.reset();
    }
    state->running = true;
    state->current.resume();
    state->running = false;
    // This is tested before done(), since an exception in a child leaves the root suspended at its
    // co_await, stopped but not done.
    if (state->stopped) {
        if (state->root) {
            state->root.destroy();
            state->root = {};
        }
        needsCompaction_ = true;
    } else if (state->root.done()) {
        state->finished = true;
        state->root.destroy();
        state->root = {};
        needsCompaction_ = true;
    }
}

void TaskScheduler::ResumeDue(WaitKind phase) {
    // Tasks started while resuming wait for the next pass.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        // The list only shrinks in Compact, so the state outlives its resume even if the list grows.
        CoroutineState* state = running_[i].get();
        if (IsDue(*state, phase)) {
            Resume(state);
        }
    }
    Compact();
}

void TaskScheduler::ResumeFrame() {
    // IsDue takes None as the frame pass and decides by the wait each state has recorded.
    ResumeDue(WaitKind::None);
}
void TaskScheduler::ResumeFixedStep() {
    ResumeDue(WaitKind::FixedStep);
}
void TaskScheduler::ResumeEndOfFrame() {
    ResumeDue(WaitKind::EndOfFrame);
}

void TaskScheduler::Compact() {
    if (!needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    std::erase_if(running_, [](const auto& state) { return state->finished || state->stopped; });
}

void TaskScheduler::Clear() {
    for (auto& state : running_) {
        Stop(*state);
    }
    needsCompaction_ = true;
    Compact();
}

} // namespace engine
