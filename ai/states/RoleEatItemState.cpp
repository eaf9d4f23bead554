/*
 * Walks the character to the nearest edible item in view and keeps that choice fresh on each step.
 * The controller's target item is the shared state: WalkToNearestItem sets it, and it is cleared
 * when the item is eaten or nothing suitable is in view. The character's item-eaten event is
 * listened to between entry and exit.
 */
#include "ai/states/RoleEatItemState.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/NewAIUtility.h"
#include "fighters/items/BaseItem.h"
#include "fighters/role/Role.h"

#include "engine/navigation/NavMeshHit.h"

namespace Zor {

namespace {

using EatListener = Framework::Callback<BaseItem*>;

// Items are small: the walk ends only close to one.
constexpr float kItemArrive = 0.5f;

} // namespace

RoleEatItemState::RoleEatItemState(RoleAIFSM* machine) : RoleAIStateBase(AIConst::AIEatItemState, machine) {}

RoleEatItemState::~RoleEatItemState() {
    // The event holds a callback bound to this object, so it must not outlive the state.
    StopListening();
}

void RoleEatItemState::OnEnter() {
    if (role) {
        role->EatItemAction.Add(EatListener::Bind<&RoleEatItemState::EatItemAction>(this));
    }
    initNearestItem = WalkToNearestItem();
}

void RoleEatItemState::OnUpdate(float dt) {
    (void)dt;
    const RoleAI* ai = Ai();
    if (!ai) {
        return;
    }
    // A lost or eaten target ends the walk here, without choosing another item in the same step.
    if (!ai->targetItem || ai->targetItem->Eaten) {
        ClearTargets();
        return;
    }
    WalkToNearestItem();
}

void RoleEatItemState::OnExit() {
    StopListening();
    ClearTargets();
    ClearPathMoveData();
}

void RoleEatItemState::EatItemAction(BaseItem* item) {
    RoleAI* ai = Ai();
    // Items eaten on the way that are not the target change nothing.
    if (!ai || !item || ai->targetItem.get() != item) {
        return;
    }
    ai->aiVariables.lastInViewItemsCdtionalCount = 0;
    ClearTargets();
}

BaseItem* RoleEatItemState::WalkToNearestItem() {
    RoleAI* ai = Ai();
    if (!ai) {
        return nullptr;
    }
    const RoleAIVariables& vars = ai->aiVariables;
    engine::NavMeshHit hit;
    BaseItem* item = NewAIUtility::FindNearestCanEatItem(role.get(), vars.inViewItems, vars.inViewItemsCount, hit);
    if (!item) {
        ClearTargets();
        return nullptr;
    }
    ai->SetTargetItem(item);
    // The goal is the mesh position found for the item, not the item's own position, which may lie
    // off the walkable ground.
    ai->SetDestination(hit.position, kItemArrive);
    return item;
}

void RoleEatItemState::StopListening() {
    if (role) {
        role->EatItemAction.Remove(EatListener::Bind<&RoleEatItemState::EatItemAction>(this));
    }
}

} // namespace Zor
