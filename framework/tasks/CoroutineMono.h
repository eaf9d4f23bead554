#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

namespace Framework {

// A persistent host that runs tasks for code whose own object may go away before the task ends.
class CoroutineMono : public engine::Behaviour {
public:
    engine::Coroutine DoCoroutine(engine::Task routine);
};

} // namespace Framework
