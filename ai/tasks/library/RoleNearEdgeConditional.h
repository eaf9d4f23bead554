#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success while the character stands within the arena's near-edge distance plus its own radius of the
// edge; writes the nearest edge point and the way back in from it for a leave-edge action.
class RoleNearEdgeConditional : public NewRoleTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Output: the nearest edge point, flat.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> edgePoint;
    // Output: the flat unit direction from that point to the character.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> edgeNormal;
};

} // namespace Zor
