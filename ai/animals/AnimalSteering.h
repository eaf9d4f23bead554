#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class NavMeshPath;
}

namespace Zor {

class Role;
class RoleAI;

// The steering the rooster's and the wolf's handlers share. An animal moves only through its
// controller (a direction or a followed path) and walks faster or slower through one speed buff of
// its ragdoll controller under its handler's own key.
class AnimalSteering {
public:
    // The step an animal's fresh random direction keeps clear of edges and walls.
    static constexpr float kRandomMoveLength = 4.5f;
    // How near a chasing animal walks to its target's root.
    static constexpr float kChaseArriveDistance = 1.5f;

    // A fresh random direction, walked.
    static void WalkRandomDir(RoleAI& ai);
    // The current random direction, walked on.
    static void WalkOn(RoleAI& ai);
    // Stands: the path dropped and a zero direction.
    static void Stand(RoleAI& ai);
    static void SetSpeedBuff(RoleAI& ai, const std::string& key, float multi);
    static void RemoveSpeedBuff(RoleAI& ai, const std::string& key);
    // Ends a chase: the chase's speed buff under key, the followed path and the target are dropped.
    static void StopChase(RoleAI& ai, const std::string& key);
    // Follows path, as the controller's temporary path, to target's root with target as the
    // controller's target; the intention becomes Attack.
    static void Chase(RoleAI& ai, const engine::NavMeshPath& path, Role* target);
    // Uniform in [range[0], range[1]]; 0 for a list without both ends (the row check reports those).
    static float RandomIn(const std::vector<float>& range);
    // The list holds a minimum and a maximum.
    static bool IsRange(const std::vector<float>& range) { return range.size() >= 2; }
};

} // namespace Zor
