#pragma once

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Always success: a branch that ends a sequence or fills a selector's last place.
class BlankSuccessAction : public engine::behavior::Action {};

} // namespace Zor
