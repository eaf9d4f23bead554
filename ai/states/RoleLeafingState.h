#pragma once

#include "ai/states/RoleRandomWalkState.h"

namespace Zor {

// Dropping into the arena: the character walks about at random.
class RoleLeafingState : public RoleRandomWalkState {
public:
    explicit RoleLeafingState(RoleAIFSM* machine);
};

} // namespace Zor
