#pragma once

namespace Zor {

// How a weapon attacks, the value of its table row's atkType.
enum class WeaponAtkType {
    Null = 0,
    // Melee: the weapon hits what it touches while its attack animation plays.
    Self = 1,
    // Gun: the weapon fires bullets.
    Bullet = 2,
};

} // namespace Zor
