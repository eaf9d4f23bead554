#pragma once

namespace Zor {

// The kind of a weapon's super skill (the SDWeaponBigMove row's bigMoveType).
enum class BigMoveType {
    Null = 0,
    EndlessShoot = 1,
    CDDecrease = 2,
    SpearShoot = 3,
    ChangeWeapon = 4,
    AbsorpMultiRoles = 5
};

} // namespace Zor
