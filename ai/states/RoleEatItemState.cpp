#include "ai/states/RoleEatItemState.h"

#include "ai/controller/AIConst.h"
#include "fighters/items/BaseItem.h"

namespace Zor {

RoleEatItemState::RoleEatItemState(RoleAIFSM* machine) : RoleAIStateBase(AIConst::AIEatItemState, machine) {}

void RoleEatItemState::OnEnter() {}

void RoleEatItemState::OnUpdate(float dt) {
    (void)dt;
}

void RoleEatItemState::OnExit() {}

void RoleEatItemState::EatItemAction(BaseItem* item) {
    (void)item;
}

} // namespace Zor
