/*
 * Turns the path already stored in the controller into a walk to an item: it reads the corners,
 * sets the intention, then the destination, and the item last.
 */
#include "ai/tasks/library/RoleEatItemAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleEatItemAction)

namespace {

// Close enough to the last corner to reach the item.
constexpr float kArriveDistance = 1.0f;

} // namespace

void RoleEatItemAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    NewRoleTask::Fields(visit);
    visit("targetItem", targetItem);
}

engine::behavior::TaskStatus RoleEatItemAction::OnUpdate() {
    // An empty variable or an object that is not a BaseItem gives null and fails below.
    BaseItem* item = dynamic_cast<BaseItem*>(targetItem->Value.get());
    if (!selfValue || !item) {
        return Answer(false);
    }
    if (RoleAI* ai = selfValue->rAI.get()) {
        const int count = ai->tempTargetPath.GetCornersNonAlloc(corners);
        ai->SetAIAction(RoleAIAction::EatItem);
        // With 4 corners the goal is corners[3]. With none there is no last corner to index, so no
        // destination is set.
        if (count > 0) {
            ai->SetDestination(ai->tempTargetPath, nullptr, corners[static_cast<size_t>(count - 1)],
                               kArriveDistance);
        }
        ai->SetTargetItem(item);
    }
    return Answer(true);
}

} // namespace Zor
