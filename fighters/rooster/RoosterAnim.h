#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
}

namespace Zor {

class Rooster;

// The kinematic rooster's animation flags on its model's animation player.
class RoosterAnim : public engine::Behaviour {
public:
    // Takes the animation player below the rooster's model.
    void Init(Rooster* owner);
    // The flags "Move", "Attack" and "IsStand"; nothing without an animation player.
    void SetWalkSate(bool walking);
    void SetAtkState(bool attacking);
    void SetIdleState(bool standing);

    // The rooster animated.
    engine::Ref<Rooster> rooster;
    // The animation player on the model.
    engine::Ref<engine::Animator> anim;

private:
    void SetFlag(const char* name, bool value);
};

} // namespace Zor
