#pragma once

#include "fighters/ragdoll/walking/BaseAPRWalking.h"

namespace Zor {

// The rooster's gait: legs only.
class RoosterWalking : public BaseAPRWalking {
public:
    explicit RoosterWalking(APRController* ctrller);

    void Walking() override;
};

} // namespace Zor
