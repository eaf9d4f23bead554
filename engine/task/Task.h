/*
 * Links nested coroutine frames into one chain that shares a CoroutineState. Awaiting a child
 * gives it the parent's state and a way back, then jumps straight into it; when the child ends,
 * its final suspend jumps back to the parent. Both jumps update state->current, so the scheduler
 * resumes the innermost frame and not the root. A Task owns its frame until Release hands it over.
 */
#pragma once

#include "engine/task/Coroutine.h"

#include <coroutine>
#include <utility>

namespace engine {

// A resumable task written as a C++20 coroutine. It starts suspended; StartCoroutine runs its first
// step, and a task that co_awaits another task runs that one to its end before going on.
class Task {
public:
    struct promise_type {
        CoroutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                promise_type& promise = self.promise();
                // After an exception or a stop the parent must not go on, so control returns to
                // TaskScheduler::Resume, which destroys the whole chain. The outermost frame has
                // no continuation and takes the same way out.
                if (promise.continuation && promise.state && !promise.state->stopped) {
                    promise.state->current = promise.continuation;
                    return promise.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            // The parent's state must be set by now: Start sets it for the outermost frame, and
            // each await passes it one level down.
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            parent.promise().state->current = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    // Awaiting keeps the child frame alive in the awaiting frame until the expression ends.
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

} // namespace engine
