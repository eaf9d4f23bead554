#pragma once

#include "engine/behavior/tasks/Decorator.h"

namespace engine::behavior {

// Runs its child `count` times (or for ever), one run per tick, answering success at the end;
// with `endOnFailure` a failing run ends it with failure.
class Repeater final : public Decorator {
public:
    void Fields(TaskFieldVisitor& visit) override;
    void OnStart() override { done_ = 0; }

    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;

protected:
    TaskStatus Execute() override;

private:
    // Runs of the child finished since this task started.
    int done_ = 0;
};

} // namespace engine::behavior
