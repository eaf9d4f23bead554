#pragma once

#include "fighters/role/GodHandType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

class Role;

// The rescue hand that comes for a stuck character: it pushes the character away or lifts it toward
// the middle of the arena, and removes its own object when done.
class GodHand : public engine::Behaviour {
public:
    // Takes on the character and the kind of rescue; without a character the hand removes itself.
    void Init(Role* role, GodHandType handType);

    // The character being rescued.
    Role* targetRole() const { return targetRole_.get(); }

    // The kind of rescue.
    GodHandType type = GodHandType::moveUp;
    // Init has run.
    bool isInit = false;

private:
    engine::Ref<Role> targetRole_;
};

} // namespace Zor
