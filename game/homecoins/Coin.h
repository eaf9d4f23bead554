#pragma once

#include "fighters/items/BaseItem.h"

namespace Zor {

// A coin hanging in the air over the home island: the first character body that flies into it takes
// it, and it counts toward the home coin tally with the multiplier of the gates passed before it.
class Coin : public BaseItem {
public:
    Coin();

    void Fields(engine::FieldVisitor& visitor) override;
    // Every coin is worth one before the multiplier.
    void Awake() override;
    void TriggerEnterAction(engine::Collider* other) override;
    void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) override;

    // The coin has been taken; a taken coin ignores every later touch.
    bool hasEat = false;
};

} // namespace Zor
