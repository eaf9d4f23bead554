#pragma once

#include "ai/states/RoleAIStateBase.h"

namespace Zor {

class BaseItem;

// Walking to the nearest item that can be eaten (action EatItem), renewing the choice every step.
class RoleEatItemState : public RoleAIStateBase {
public:
    explicit RoleEatItemState(RoleAIFSM* machine);
    ~RoleEatItemState() override;

    void OnEnter() override;
    void OnUpdate(float dt) override;
    void OnExit() override;

    // The character ate an item: eating its target resets the eat-item condition's memory.
    void EatItemAction(BaseItem* item);

    // The item chosen on entry.
    engine::Ref<BaseItem> initNearestItem;

private:
    // Makes the nearest item in view the target and walks to it; clears both targets without one.
    BaseItem* WalkToNearestItem();
    // Leaves the character's item-eaten event, while the character is still there.
    void StopListening();
};

} // namespace Zor
