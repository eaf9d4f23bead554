#pragma once

namespace Zor {

// A number a weapon fights with, as its upgrade rows hold it; each member's name is also the language
// key of the property's title.
enum class EWeaponProperty {
    None = 0,
    addSpeed = 1,
    singleAtkBulletCnt = 2,
    atkInterval = 3,
    hitTime = 4,
    hitForce = 5,
    energyPlus = 6,
    continueTime = 7,
    hitForceDecay = 8,
    Cnt = 9,
};

} // namespace Zor
