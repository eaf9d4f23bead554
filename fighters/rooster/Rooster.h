#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

namespace Zor {

class RoosterAnim;
class RoosterInput;
class RoosterMove;

// A kinematic rooster steered by the finger: no ragdoll, one rigid body walked along the finger's
// offset from a point low on the screen.
class Rooster : public engine::Behaviour {
public:
    // The first frame gathers and initialises the parts; every later one runs input, then walk.
    void Update() override;

    // The rooster's own object.
    engine::Ref<engine::GameObject> rModel;
    engine::Ref<RoosterInput> rInput;
    engine::Ref<RoosterAnim> rAnim;
    engine::Ref<RoosterMove> rMove;
    // The body walked.
    engine::Ref<engine::Rigidbody> rigid;
    // The parts are gathered.
    bool isInit = false;

private:
    void Init();
};

} // namespace Zor
