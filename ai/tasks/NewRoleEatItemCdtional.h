#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Fighter tree condition: success when the character should walk to an item: it is already eating one, or a
// roll on a changed item count says so.
class NewRoleEatItemCdtional : public NewRoleTask<engine::behavior::Conditional> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
