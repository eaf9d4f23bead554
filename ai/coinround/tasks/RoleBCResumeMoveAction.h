#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Coin tree action: walks the character's last path again while coins still lie between it and that
// path's end; failure without a path follower, without such coins, or when there is nothing left of
// the path to walk.
class RoleBCResumeMoveAction : public NewRoleTask<engine::behavior::Action> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
