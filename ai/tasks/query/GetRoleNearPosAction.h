#pragma once

#include "ai/tasks/query/RoleTargetQueryAction.h"

namespace Zor {

// Finds a point a step from the target, on the far side of the given direction first, that the
// character can walk to, and hands the path there to the controller. Fails without any path.
class GetRoleNearPosAction : public RoleTargetQueryAction {
public:
    // How far from the target, and the fan tried around the first direction.
    static constexpr float kNearDistance = 1.5f;
    static constexpr float kTotalAngle = 360;
    static constexpr float kSplitCount = 12;

    GetRoleNearPosAction() : RoleTargetQueryAction("targetRole") {}

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The direction from the target the point is first sought against.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> originDir;
    // Output: the point.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> resultPos;
};

} // namespace Zor
