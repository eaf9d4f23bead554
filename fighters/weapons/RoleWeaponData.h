#pragma once

#include "engine/core/Ref.h"

#include <cstdint>

namespace Zor {

class Weapon;
struct WeaponData;

// One weapon a character holds.
struct RoleWeaponData {
    // The ground weapon that was picked up when a separate hand object replaced it; else null.
    engine::Ref<Weapon> originItem;
    // The weapon object in the hand.
    engine::Ref<Weapon> item;
    // Its joined rows, owned by the weapon database for the whole run.
    const WeaponData* data = nullptr;
    // Bone index of the attach point it hangs on.
    int32_t connectedPartIdx = -1;
    // The row's canBlock: the weapon stops incoming bullets.
    bool canBlock = false;
};

} // namespace Zor
