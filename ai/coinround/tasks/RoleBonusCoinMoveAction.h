#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Coin tree action: walks the character to the arena edge behind the most coin value around it, to
// push those coins off; failure when no coin lies in any walkable direction.
class RoleBonusCoinMoveAction : public NewRoleTask<engine::behavior::Action> {
public:
    // The fan of directions looked along: all the way round.
    static constexpr float kSearchAngle = 360.0f;
    // How close to the edge point the walk ends.
    static constexpr float kArriveDistance = 1.0f;

    // The character is read again at every start: the tree may be handed to another character.
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
