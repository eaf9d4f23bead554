#pragma once

#include "ai/states/RoleRandomWalkState.h"

namespace Zor {

// Getting off a wall: the character walks about at random.
class RoleOnWallState : public RoleRandomWalkState {
public:
    explicit RoleOnWallState(RoleAIFSM* machine);
};

} // namespace Zor
