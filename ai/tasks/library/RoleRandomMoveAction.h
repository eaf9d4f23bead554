#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Sets the character wandering, unless it already is.
class RoleRandomMoveAction : public NewRoleTask<engine::behavior::Action> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
