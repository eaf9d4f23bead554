#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Collider;
} // namespace engine

namespace Zor {

class Role;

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
    // The round's set-up, before the game starts.
    virtual void Init() {}
    // The game has started: the characters are made and drop in.
    virtual void OnGameStart() {}
    // The game has ended.
    virtual void OnGameEnd() {}

    // The arena floor: moved to the Block layer after a win, rescaled by the shrinking circle.
    engine::Ref<engine::Collider> groundCollider;
    // Fighters still in: filled as a slot takes its character, emptied by deaths.
    std::vector<engine::Ref<Role>> aliveRoles;
    // The fighters of this game, the user's first.
    std::vector<engine::Ref<Role>> mainRoles;
};

} // namespace Zor
