/*
 * Compares the row's integer atkType with Self, 1; without a row the answer is false.
 */
#include "fighters/weapons/WeaponData.h"

#include "data/static/SDWeapon.h"
#include "fighters/weapons/WeaponAtkType.h"

namespace Zor {

bool WeaponData::CanSelfAtk() const {
    return sdWeapon && sdWeapon->atkType == static_cast<int>(WeaponAtkType::Self);
}

} // namespace Zor
