#pragma once

#include "ai/tasks/NewRoleTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Coin tree condition: success when the coins ahead of the character's body, across the arena, are
// worth more than minTargetCount; once no more coins are left on the arena than that, any coin ahead
// will do.
class HasTargetCoinCdtional : public NewRoleTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The coin value ahead that must be exceeded while enough coins are on the arena. Asset data.
    engine::behavior::SharedRef<engine::behavior::SharedInt> minTargetCount;
};

} // namespace Zor
