#pragma once

#include "framework/states/StateBase.h"

#include "engine/core/Ref.h"

namespace Zor {

class Role;
class RoleAIFSM;

// A state of a character's AI state machine: it knows its machine and the character it steers.
class RoleAIStateBase : public Framework::StateBase {
public:
    RoleAIStateBase(int stateId, RoleAIFSM* machine);

    // The machine that owns this state.
    RoleAIFSM* fsm = nullptr;
    // The character steered.
    engine::Ref<Role> role;
};

} // namespace Zor
