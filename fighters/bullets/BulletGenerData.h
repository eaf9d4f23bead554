#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <string>

namespace Zor {

class Role;

// What a weapon asks the bullet pool for when it fires one bullet.
struct BulletGenerData {
    // The bullet row's id; selects the pool.
    std::string bulletID;
    // The firing weapon's id.
    std::string weaponID;
    // The shooter.
    engine::Ref<Role> ownedRole;
    // Weapons pass null; kept as a plain request field.
    engine::Ref<Role> targetRole;
    // Where the bullet starts (the muzzle).
    glm::vec3 initPosition{0};
    // Flight direction, horizontal and normalised.
    glm::vec3 initForward{0};
    // Weapons pass true; kept as a plain request field.
    bool rotateForward = true;
};

} // namespace Zor
