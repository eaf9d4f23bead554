/*
 * Switches between registered states in a fixed order: the current state may refuse, then it
 * exits, the new one enters and OnStateChanged runs. Update and LateUpdate reach only the current
 * state.
 */
#include "framework/states/StateMachine.h"

#include "engine/core/Log.h"

#include <string>

namespace Framework {

void StateMachine::RegisterState(int stateId, std::shared_ptr<StateBase> state) {
    _stateDic[stateId] = std::move(state);
}

StateBase* StateMachine::GetState(int stateId) const {
    auto it = _stateDic.find(stateId);
    if (it == _stateDic.end()) {
        engine::Log::Error("state " + std::to_string(stateId) + " is not registered");
        return nullptr;
    }
    return it->second.get();
}

void StateMachine::SetNextState(int stateId, bool forceEnterSameState) {
    auto it = _stateDic.find(stateId);
    if (it == _stateDic.end()) {
        Clear();
        return;
    }
    // An unregistered id has already returned, so it does not change this value.
    nextStateId = stateId;
    // Held here: a hook may register another state under this id while it runs.
    std::shared_ptr<StateBase> next = it->second;
    if (_curState) {
        if (_curState->stateId() == stateId && !forceEnterSameState) {
            return;
        }
        if (!_curState->CheckStateCanChange(stateId)) {
            return;
        }
        // During OnExit both the current and the last id name the state being left. A forced
        // re-entry exits and enters the same state.
        _lastState = _curState;
        _lastState->OnExit();
    }
    _curState = std::move(next);
    _curState->OnEnter();
    OnStateChanged();
}

void StateMachine::Clear() {
    if (_curState) {
        // The local reference keeps the state alive until its OnExit returns, even if the hook
        // replaces _curState.
        std::shared_ptr<StateBase> leaving = _curState;
        leaving->OnExit();
        _curState = nullptr;
    }
}

void StateMachine::Update(float dt) {
    if (_curState) {
        _curState->OnUpdate(dt);
    }
}

void StateMachine::LateUpdate(float dt) {
    if (_curState) {
        _curState->OnLateUpdate(dt);
    }
}

} // namespace Framework
