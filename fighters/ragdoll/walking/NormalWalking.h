#pragma once

#include "fighters/ragdoll/walking/BaseAPRWalking.h"

namespace Zor {

// The alpaca fighter's gait: legs and arms swing.
class NormalWalking : public BaseAPRWalking {
public:
    explicit NormalWalking(APRController* ctrller);

    void Walking() override;
};

} // namespace Zor
