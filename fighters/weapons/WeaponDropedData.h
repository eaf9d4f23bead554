#pragma once

namespace Zor {

// What a holder tells its weapon when it lets go of it.
struct WeaponDropedData {
    // How far behind the dropping character the weapon is to lie (the weapon row's dropXZOffset).
    float dropedOffset = 0;
};

} // namespace Zor
