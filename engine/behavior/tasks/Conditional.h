#pragma once

#include "engine/behavior/BehaviorTask.h"

namespace engine::behavior {

// A leaf that tests something and answers success or failure.
class Conditional : public BehaviorTask {};

} // namespace engine::behavior
