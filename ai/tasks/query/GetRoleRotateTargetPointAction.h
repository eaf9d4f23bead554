#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// Turns the way to a point about the character until it is free of walls and reachable, and writes the
// point as far along that way; the character's own place when no way is found. Always success.
class GetRoleRotateTargetPointAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    engine::behavior::SharedRef<engine::behavior::SharedVector3> originTargetPosition;
    // The fan of turns tried.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> totalAngle;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> splitCount;
    // Output: the point.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> resultPoint;
};

} // namespace Zor
