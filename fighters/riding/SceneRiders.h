#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Zor {

class Rider;

// One mount placed on the scene.
struct SceneRiderEntry {
    void Fields(engine::FieldVisitor& visitor);

    // The mount's scene object.
    engine::Ref<Rider> rider;
    // The static row handed to the mount's set-up.
    std::string roleID;
};

// The mounts placed on a scene: sets them up in the scene's first frame, runs their frame and physics steps, and sends
// a mount whose Root falls below the death height outside. It stands in for the round's spawning
// manager and judging, which will take the scene's mounts over.
class SceneRiders : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Update() override;
    void FixedUpdate() override;

    // The mounts of the scene, in set-up order.
    std::vector<SceneRiderEntry> riders;
    // A mount whose Root falls below this height is out of the arena.
    float deathHeight = -5;

private:
    // Runs once every Start of the scene is over, so whatever the scene loads first (tables, the main
    // object's managers) is there.
    void SetUp();

    // Set-up has run; the steps wait for it.
    bool started_ = false;
};

} // namespace Zor
