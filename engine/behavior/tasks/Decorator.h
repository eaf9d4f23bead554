#pragma once

#include "engine/behavior/tasks/ParentTask.h"

namespace engine::behavior {

// A parent of one child that changes how it runs or what it answers.
class Decorator : public ParentTask {
public:
    size_t MaxChildren() const override { return 1; }

protected:
    // Runs the child; a decorator without a child answers failure.
    TaskStatus RunChild();
};

} // namespace engine::behavior
