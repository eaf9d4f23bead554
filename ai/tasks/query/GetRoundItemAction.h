#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// Finds a pick-up within a radius that the character can walk all the way to and hands the path there
// to the controller. Fails when there is none. It keeps the character it found when the tree woke it,
// looking again only while it has none.
class GetRoundItemAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override { NewRoleTask::OnStart(); }
    engine::behavior::TaskStatus OnUpdate() override;

    // Asset data: how far around the character pick-ups are looked for.
    float radius = 0;
    // Output: the pick-up found.
    engine::behavior::SharedRef<engine::behavior::SharedObject> targetItem;
};

} // namespace Zor
