#pragma once

#include "ai/tasks/library/RoleTargetTask.h"

#include "engine/behavior/tasks/Action.h"

namespace Zor {

// Steers the character off the edge the near-edge condition found, the way that leads farthest from its
// target. Started without a target it keeps the way of its previous run; it fails until it has one.
class RoleLeaveEdgeAction : public RoleTargetTask<engine::behavior::Action> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the nearest edge point, flat.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> roleEdgePoint;
    // Input: the flat unit direction from that point to the character.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> roleEdgeNormal;
    // The way off the edge; zero until a run with a target found one.
    glm::vec3 dir{0.0f};
};

} // namespace Zor
