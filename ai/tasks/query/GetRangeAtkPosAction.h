#pragma once

#include "ai/tasks/query/RoleTargetQueryAction.h"

namespace Zor {

// Finds a point around the target between two radii, free of walls towards it and reachable, trying the
// character's own bearing first and then a fan all around; hands the path there to the controller.
class GetRangeAtkPosAction : public RoleTargetQueryAction {
public:
    // The fan of bearings tried: all around, in nine steps.
    static constexpr float kMaxOffsetAngle = 360;
    static constexpr float kAngleSplitCount = 9;

    GetRangeAtkPosAction() : RoleTargetQueryAction("target") {}

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    engine::behavior::SharedRef<engine::behavior::SharedFloat> minRadius;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> maxRaidus;
    // Bound by the trees but not read.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> originTargetPos;
    // Output: the attack point.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> resultTargetPos;
};

} // namespace Zor
