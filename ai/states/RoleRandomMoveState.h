#pragma once

#include "ai/states/RoleRandomWalkState.h"

namespace Zor {

// Confusion: the character walks about at random.
class RoleRandomMoveState : public RoleRandomWalkState {
public:
    explicit RoleRandomMoveState(RoleAIFSM* machine);
};

} // namespace Zor
