#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Steers the character off what it stands on or against: ahead when a complete path leads 5 ahead,
// else the first such way around; it stops when there is none.
class RoleMoveDownAction : public NewRoleTask<engine::behavior::Action> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
