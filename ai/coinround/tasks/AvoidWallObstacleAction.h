#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Coin tree action: the character drops its path and walks toward the arena's centre, away from the
// wall it is near; its intention becomes Hide, which the coin fighter has no state for, so the state in
// progress ends.
class AvoidWallObstacleAction : public NewRoleTask<engine::behavior::Action> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
