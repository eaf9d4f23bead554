#pragma once

#include "engine/behavior/TaskStatus.h"

#include <string>
#include <string_view>

namespace engine::behavior {

class BehaviorTree;
class TaskFieldVisitor;
class TickTrace;

// One node of a behaviour tree. The tree calls OnAwake once before its first run, OnStart when the
// task begins, OnUpdate on every tick while it runs, OnEnd when it has answered success or failure
// (or the tree stopped it), and OnBehaviorRestart when the whole tree starts over.
class BehaviorTask {
public:
    virtual ~BehaviorTask() = default;

    // Declares the fields the asset sets.
    virtual void Fields(TaskFieldVisitor&) {}

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    // Puts the fields back to their defaults before the asset's values are read.
    virtual void OnReset() {}
    virtual void OnBehaviorRestart() {}

    // The tree component running this task; null while an asset is only being checked.
    BehaviorTree* Owner() const { return owner_; }
    // The registered type name, and the node's name in the asset (the type name when it has none).
    const std::string& typeName() const { return typeName_; }
    const std::string& nodeName() const { return nodeName_; }
    bool running() const { return running_; }

    // Starts the task when it is not running, runs one step, and ends it when it answers.
    TaskStatus Run(TickTrace* trace);
    // Ends the task if it is running, without an answer (the tree was stopped).
    void Stop();

protected:
    // One step of a running task: a leaf's update, a parent's walk over its children.
    virtual TaskStatus Execute() { return OnUpdate(); }
    // The trace of the tick now running, for parents passing it to their children.
    TickTrace* trace() const { return trace_; }

private:
    friend class TreeBuilder;

    BehaviorTree* owner_ = nullptr;
    std::string typeName_;
    std::string nodeName_;
    bool running_ = false;
    TickTrace* trace_ = nullptr;
};

} // namespace engine::behavior
