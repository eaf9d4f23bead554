#pragma once

#include "engine/behavior/tasks/ParentTask.h"
#include <cstddef>
#include <limits>

namespace engine::behavior {

// A parent that runs its children one after another. A running child is resumed at the next tick,
// where the walk left off.
class Composite : public ParentTask {
public:
    size_t MaxChildren() const override { return std::numeric_limits<size_t>::max(); }
    void OnStart() override { current_ = 0; }

protected:
    // Runs children from the current one while they answer `goOn`; any other answer ends the walk
    // with it. Past the last child the answer is `goOn`.
    TaskStatus RunWhile(TaskStatus goOn);

private:
    // The child now running or next to run.
    size_t current_ = 0;
};

} // namespace engine::behavior
