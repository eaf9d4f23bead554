#include "ai/tasks/query/GetRoundItemAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"
#include "engine/navigation/NavMeshPath.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetRoundItemAction)

void GetRoundItemAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("radius", radius);
    visit("targetItem", targetItem);
}

engine::behavior::TaskStatus GetRoundItemAction::OnUpdate() {
    if (!selfValue) {
        return engine::behavior::TaskStatus::Failure;
    }
    engine::NavMeshPath path;
    BaseItem* item = AIUtility::GetNearestCanEatItem(selfValue.get(), radius, path);
    targetItem->Value = item;
    // The search accepts a partial path; walking to an item the character cannot reach is not worth it.
    if (!item || path.status != engine::NavMeshPathStatus::PathComplete) {
        return engine::behavior::TaskStatus::Failure;
    }
    HandPath(path);
    return engine::behavior::TaskStatus::Success;
}

} // namespace Zor
