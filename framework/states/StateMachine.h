#pragma once

#include "framework/states/StateBase.h"

#include <memory>
#include <unordered_map>

namespace Framework {

// A finite-state machine over integer state ids. Its owner registers the states once, switches with
// SetNextState and forwards its frame time through Update and LateUpdate.
class StateMachine {
public:
    virtual ~StateMachine() = default;

    // Stores the state under the id, replacing an earlier one of that id.
    void RegisterState(int stateId, std::shared_ptr<StateBase> state);
    // The state registered under the id; null (and an error line) for an unregistered id.
    StateBase* GetState(int stateId) const;
    // The same, as the derived state type; also null when the state is of another type.
    template <class T> T* GetState(int stateId) const { return dynamic_cast<T*>(GetState(stateId)); }

    // Leaves the current state for the one registered under stateId, unless it is already current
    // (and forceEnterSameState is false) or the current state refuses. An unregistered id leaves the
    // machine with no state.
    void SetNextState(int stateId, bool forceEnterSameState = false);
    // Exits the current state and leaves the machine with none.
    void Clear();
    void Update(float dt);
    void LateUpdate(float dt);

    // The current state's id, or -1 when there is none.
    int curStateId() const { return _curState ? _curState->stateId() : -1; }
    // The id of the state left by the last switch, or -1.
    int lastStateId() const { return _lastState ? _lastState->stateId() : -1; }

    // The id most recently asked for by SetNextState, also when the switch was refused; -1 before any.
    int nextStateId = -1;

protected:
    // Called after every switch that entered a state.
    virtual void OnStateChanged() {}

    // States are shared because the current and last state stay in use when re-registered.
    std::unordered_map<int, std::shared_ptr<StateBase>> _stateDic;
    std::shared_ptr<StateBase> _curState;
    std::shared_ptr<StateBase> _lastState;
};

} // namespace Framework
