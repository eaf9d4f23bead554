#pragma once

namespace Zor {

// What a sector of the prize wheel pays.
enum class EZhuanPanAwardType {
    Gold = 0,
    Diamond = 1,
    // Levels for one of the user's weapons, chosen when the result shows.
    UpgradeWeapon = 2,
};

} // namespace Zor
