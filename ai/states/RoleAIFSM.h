#pragma once

#include "framework/states/StateMachine.h"

#include "engine/core/Ref.h"

namespace Zor {

class Role;

// A character's AI state machine: one state per intention, stepped every state step by the controller.
class RoleAIFSM : public Framework::StateMachine {
public:
    explicit RoleAIFSM(Role* owner);

    // The character the states steer.
    engine::Ref<Role> role;
};

} // namespace Zor
