#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Fighter tree condition: success when the character sees another and is not outside.
class NewRoleTraceCdtional : public NewRoleTask<engine::behavior::Conditional> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
