#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// Of the given characters, picks the first one in sight and reach that stands nearer an edge than the
// character, and sends the controller after it. Fails when there is none.
class GetEdgeAtkRoleAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The candidates; entries that are not characters are skipped.
    engine::behavior::SharedRef<engine::behavior::SharedObjectList> targetRoles;
    // Outputs: the character picked and where it stands (flat).
    engine::behavior::SharedRef<engine::behavior::SharedObject> targetRole;
    engine::behavior::SharedRef<engine::behavior::SharedVector3> targetPosition;
};

} // namespace Zor
