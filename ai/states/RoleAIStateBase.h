#pragma once

#include "framework/states/StateBase.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace Zor {

class Role;
class RoleAI;
class RoleAIFSM;

// A state of a character's AI state machine: it knows its machine and the character it steers.
class RoleAIStateBase : public Framework::StateBase {
public:
    RoleAIStateBase(int stateId, RoleAIFSM* machine);

    // The machine that owns this state.
    RoleAIFSM* fsm = nullptr;
    // The character steered.
    engine::Ref<Role> role;

protected:
    // The steered character's AI controller; null once the character or its controller is gone.
    RoleAI* Ai() const;
    // Drops the path the controller follows, if it has a path follower.
    void ClearPathMoveData() const;
    // Forgets the controller's target character and item.
    void ClearTargets() const;
    // Where the AI stands the character on the navigation mesh; its root without a controller.
    static glm::vec3 NavPositionOf(const Role* character);
    // The horizontal unit direction of v; world forward when v has no horizontal length (two characters
    // on one spot), so that fans built on it are always filled.
    static glm::vec3 FlatDir(const glm::vec3& v);
};

} // namespace Zor
