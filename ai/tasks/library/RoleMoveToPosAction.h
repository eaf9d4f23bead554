#pragma once

#include "ai/tasks/library/RoleTargetTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Sends the character along the path a query left in its controller to a point chosen against its
// target (an attack or edge-push position).
class RoleMoveToPosAction : public RoleTargetTask<engine::behavior::Action> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the point walked to; zero means the query found none.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> targetPosition;
};

} // namespace Zor
