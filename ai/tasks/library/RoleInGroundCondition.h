#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success while the character held by its variable stands on the ground.
class RoleInGroundCondition : public engine::behavior::Conditional {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the character asked about.
    engine::behavior::SharedRef<engine::behavior::SharedObject> role;
};

} // namespace Zor
