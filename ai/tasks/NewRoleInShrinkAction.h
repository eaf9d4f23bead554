#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Fighter tree action: while a stage of the shrinking circle runs and the character stands outside the
// circle it ends on, the character walks back into it, and the walk holds over the thinks until it
// arrives; failure when it stands inside or finds no way in.
class NewRoleInShrinkAction : public NewRoleTask<engine::behavior::Action> {
public:
    engine::behavior::TaskStatus OnUpdate() override;
};

} // namespace Zor
