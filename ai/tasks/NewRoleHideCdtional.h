#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Fighter tree condition: success when the character should hide: near the edge, outnumbered while
// player-controlled, or at the top threat.
class NewRoleHideCdtional : public NewRoleTask<engine::behavior::Conditional> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
