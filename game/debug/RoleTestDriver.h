#pragma once

#include "fighters/role/RoleType.h"
#include "game/GameConfig.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Zor {

class MapManager;
class Player;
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
    // Costumes put on at set-up, standing in for the spawning manager's random outfit.
    std::vector<std::string> dress;
    // Where the character stood in the scene; each round drops it in above this point.
    glm::vec3 homePos{0};
    // The character has been judged out of this round.
    bool judged = false;
};

// The test arena's stand-in for the round's set-up, spawning manager and judging: hands the arena's
// map to the main object, sets up the listed characters once and gives every fighter a player slot
// (the user's own slot is the main object's), starts a game in which they all drop in from above,
// runs their frame and physics steps, and judges a character whose root falls below the death height
// outside and then dead. A new round starts on the restart key or a while after the user's fighter
// died. The hit key shoves the character nearest to the user's fighter; the energy key fills its bar.
// The weapons lying about are the scene's own; the characters' steps pick them up and run their attacks.
class RoleTestDriver : public engine::Behaviour {
public:
    RoleTestDriver();
    ~RoleTestDriver() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Starts a game: every listed character still there drops in again above its place.
    void StartRound();
    // The user's fighter shoves the nearest other character in play; false when there is none.
    bool HitNearest();
    // Fills the bar of the user's fighter in play, which starts its weapon's super skill; false without one.
    bool FillSelfEnergy();

    // The arena's edge, made the round's map manager at start.
    engine::Ref<MapManager> map;
    // The characters of the arena, in set-up order.
    std::vector<RoleTestEntry> roles;
    // Height above its place from which each character drops in.
    float dropHeight = 14;
    // A root below this height is out of the arena and dead.
    float deathHeight = -5;
    // Seconds after the user's fighter died before the next round starts by itself.
    float restartDelay = 4;
    // Diamonds every fighter's slot starts a game with.
    int initDiamondCount = 3;
    // The developer hit's force, reaction time and per-step force decay.
    float hitForce = 900;
    float hitTime = 0.6f;
    float hitForceDecrease = 0.85f;

private:
    // The arena runs without the start-up flow, so it loads the static tables itself when they are absent.
    static bool EnsureStaticData();
    // Gives each listed fighter a slot: the user's is the main object's, the others are kept here.
    void MakePlayers();
    // Judges every character in play whose root has fallen below the death height.
    void Judge();
    // Runs that step of every listed character still there, once set-up has run.
    void StepAll(void (Role::*step)());
    // The user's fighter, when it is still there.
    Role* SelfRole() const;

    // The game the arena plays: an arena battle.
    GameConfig config_;
    // The computer fighters' slots.
    std::vector<std::unique_ptr<Player>> players_;
    // Seconds until the next round starts by itself; below 0 while none is due.
    float restartIn_ = -1;
    // Set-up has run; the steps wait for it.
    bool started_ = false;
};

} // namespace Zor
