#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Coin tree condition: success when the coins in the character's pusher box are worth at least
// minPushingCount.
class HasPushingCoinCditional : public NewRoleTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The least coin value held that counts. Asset data.
    engine::behavior::SharedRef<engine::behavior::SharedInt> minPushingCount;
};

} // namespace Zor
