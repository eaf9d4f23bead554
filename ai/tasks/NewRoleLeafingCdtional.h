#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Fighter tree condition: success when the character is dropping into the arena.
class NewRoleLeafingCdtional : public NewRoleTask<engine::behavior::Conditional> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
