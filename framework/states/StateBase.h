#pragma once

namespace Framework {

// One state of a StateMachine, identified by an integer id.
class StateBase {
public:
    explicit StateBase(int stateId) : stateId_(stateId) {}
    virtual ~StateBase() = default;

    int stateId() const { return stateId_; }

    virtual void OnEnter() {}
    virtual void OnUpdate(float dt) { (void)dt; }
    virtual void OnLateUpdate(float dt) { (void)dt; }
    virtual void OnExit() {}
    // Whether this state may be left for nextStateId.
    virtual bool CheckStateCanChange(int nextStateId) {
        (void)nextStateId;
        return true;
    }

private:
    int stateId_;
};

} // namespace Framework
