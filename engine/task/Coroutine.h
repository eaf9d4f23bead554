#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;
class AsyncOperation;

enum class WaitKind {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    FixedStep,
    EndOfFrame,
    Until,
    While,
    Operation,
    Coroutine
};

// One running task: the chain of coroutine frames started by StartCoroutine and what it waits for.
struct CoroutineState {
    ~CoroutineState();

    Ref<Behaviour> owner;
    // The outermost frame, owned here; inner frames are owned by the frames awaiting them.
    std::coroutine_handle<> root;
    // The innermost suspended frame, the one to resume.
    std::coroutine_handle<> current;

    WaitKind wait = WaitKind::None;
    double until = 0;           // end of a timed wait, in scaled or real seconds
    int64_t stampFrame = 0;     // frame in which the wait began
    int64_t stampFixedStep = 0; // fixed step count when the wait began
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    std::weak_ptr<CoroutineState> awaited;

    bool running = false;
    bool stopped = false;
    bool finished = false;
};

// The handle StartCoroutine returns, used to stop or await that task.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<CoroutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<CoroutineState>& state() const { return state_; }

private:
    std::weak_ptr<CoroutineState> state_;
};

} // namespace engine
