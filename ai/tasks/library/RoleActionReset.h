#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Marks a place in a tree where the intention would be reset; it changes nothing and succeeds.
class RoleActionReset : public NewRoleTask<engine::behavior::Action> {};

} // namespace Zor
