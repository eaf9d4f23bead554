#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <vector>

namespace Zor {

class Weapon;

// Keeps the weapons lying on the ground of an arena battle and brings the weapon of a fallen computer
// fighter back into the arena.
class WeaponManager : public engine::Behaviour {
public:
    // Starts the weapon's glide from initPosition to its rest point inside the arena edge and lists it
    // as lying on the ground.
    void RebirthWeapon(Weapon* weapon, const glm::vec3& initPosition);
    // Where a weapon brought back from position comes to rest: the designer's distance inside the
    // nearest arena edge, toward the centre; the origin without an arena.
    glm::vec3 GetRebirthPoint(const glm::vec3& position) const;
    // The user has won: the ground weapons nobody holds disappear.
    void OnSelfWinGame();
    // A game has ended: after an arena battle the ground weapons nobody holds are destroyed and the
    // list is emptied; other games leave it as it is.
    void OnGameEnd();

    // The weapons put on the ground of the current arena battle, in the order they came; one destroyed
    // meanwhile reads null and is skipped.
    std::vector<engine::Ref<Weapon>> dropedWeapons;
};

} // namespace Zor
