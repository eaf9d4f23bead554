#pragma once

#include "fighters/ragdoll/walking/BaseAPRWalking.h"

namespace Zor {

// The wolf's gait: legs and arms, with a larger leg swing.
class WolfWalking : public BaseAPRWalking {
public:
    explicit WolfWalking(APRController* ctrller);

    void Walking() override;
};

} // namespace Zor
