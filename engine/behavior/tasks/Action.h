#pragma once

#include "engine/behavior/BehaviorTask.h"

namespace engine::behavior {

// A leaf that does something.
class Action : public BehaviorTask {};

} // namespace engine::behavior
