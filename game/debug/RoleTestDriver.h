#pragma once

#include "fighters/role/RoleType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Zor {

class MapManager;
class Role;

// One character the test arena sets up and drives.
struct RoleTestEntry {
    void Fields(engine::FieldVisitor& visitor);

    // The character's scene object.
    engine::Ref<Role> role;
    // The kind handed to the character's set-up.
    RoleType type = RoleType::MainPlayer;
    // The static row handed to the character's set-up.
    std::string roleID;
    // Steered by the device's user.
    bool realControll = false;
};

// The test arena's stand-in for the round's set-up and the spawning manager: hands the arena's map to
// the main object, sets up the listed characters once, then runs their frame step every frame and
// their physics step every physics step.
class RoleTestDriver : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The arena's edge, made the round's map manager at start.
    engine::Ref<MapManager> map;
    // The characters of the arena, in set-up order.
    std::vector<RoleTestEntry> roles;

private:
    // The arena runs without the start-up flow, so it loads the static tables itself when they are absent.
    static bool EnsureStaticData();
    // Runs that step of every listed character still there, once set-up has run.
    void StepAll(void (Role::*step)());

    // Set-up has run; the steps wait for it.
    bool started_ = false;
};

} // namespace Zor
