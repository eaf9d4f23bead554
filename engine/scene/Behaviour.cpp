/*
 * Switches a behaviour on and off and ties its coroutines to it. The behaviour holds only weak
 * references to them, so the entries of finished ones expire and are swept out at the next start.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Task.h"

namespace engine {

Behaviour::~Behaviour() {
    StopAllCoroutines();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // The flag changes before the runtime is told, so code run from that call sees the new value.
    // On an inactive or not yet awoken object only the flag is kept.
    enabled_ = enabled;
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken()) {
        return;
    }
    if (enabled) {
        Runtime::Get().OnBehaviourEnabled(this);
    } else {
        Runtime::Get().OnBehaviourDisabled(this);
    }
}

Coroutine Behaviour::StartCoroutine(Task task) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Coroutine couldn't be started because '" + (gameObject() ? gameObject()->name : "") +
                     "' is inactive or disabled");
        return {};
    }
    Coroutine coroutine = Runtime::Get().tasks().Start(this, std::move(task));
    std::erase_if(coroutines_, [](const auto& state) { return state.expired(); });
    // A task that ended within its first step needs no tracking.
    if (coroutine.IsRunning()) {
        coroutines_.push_back(coroutine.state());
    }
    return coroutine;
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    // A handle whose state is gone, or that belongs to another behaviour, is ignored.
    if (auto state = coroutine.state().lock(); state && state->owner.get() == this) {
        Runtime::Get().tasks().Stop(*state);
    }
}

void Behaviour::StopAllCoroutines() {
    // The list is moved out first, so a change to coroutines_ while a task is being stopped can't
    // disturb the loop.
    auto coroutines = std::move(coroutines_);
    coroutines_.clear();
    for (auto& weak : coroutines) {
        if (auto state = weak.lock()) {
            Runtime::Get().tasks().Stop(*state);
        }
    }
}

} // namespace engine
