#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// The round's spawning manager, on the scene's configuration object: it makes the player slots, the
// fighters, roosters, wolves, diamonds and map items, and steps every character. The main object
// drives its steps.
class GameResMng : public engine::Behaviour {
public:
    ~GameResMng() override;

    // Each character's frame step.
    virtual void OnUpdate() {}
    // Each character's physics step.
    virtual void OnFixedUpdate() {}
};

} // namespace Zor
