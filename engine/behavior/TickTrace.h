#pragma once

#include "engine/behavior/TaskStatus.h"

#include <string>
#include <vector>

namespace engine::behavior {

class BehaviorTask;

// Which tasks the last tick ran, in the order they ran, with their depth and answer.
class TickTrace {
public:
    struct Entry {
        const BehaviorTask* task;
        int depth;
        TaskStatus status;
    };

    void Clear() {
        entries_.clear();
        depth_ = 0;
    }
    // Room for a tick of that many tasks: each task runs at most once a tick, so ticks never allocate.
    void Reserve(size_t tasks) { entries_.reserve(tasks); }
    // Opens an entry for a task that begins its step; returns its slot for Close.
    size_t Open(const BehaviorTask* task) {
        entries_.push_back({task, depth_++, TaskStatus::Running});
        return entries_.size() - 1;
    }
    void Close(size_t slot, TaskStatus status) {
        entries_[slot].status = status;
        --depth_;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // One line per entry, indented by depth: "Sequence: Running".
    std::vector<std::string> Lines() const;

private:
    std::vector<Entry> entries_;
    int depth_ = 0;
};

} // namespace engine::behavior
