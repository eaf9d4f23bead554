#pragma once

#include "engine/task/Task.h"

#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

// What a task can co_await besides another task.
struct WaitAwaiter {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate = {};
    std::shared_ptr<AsyncOperation> operation = {};
    Coroutine coroutine = {};

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle);
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
WaitAwaiter NextFrame();
// Resumes once the scaled game time has advanced by the given seconds (never in the same frame).
WaitAwaiter WaitForSeconds(float seconds);
// Resumes once real time has advanced by the given seconds, whatever the time scale.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resumes after the next physics step.
WaitAwaiter WaitForFixedUpdate();
// Resumes at the end of this frame, after everything has been drawn.
WaitAwaiter WaitForEndOfFrame();
// Checked once per frame, from the next frame on.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);
WaitAwaiter WaitFor(Coroutine coroutine);

} // namespace engine
