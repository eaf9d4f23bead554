#pragma once

#include "screens/wheel/EZhuanPanAwardType.h"

#include <string>

namespace Zor {

// One sector of the prize wheel.
struct UIZhuanPanAward {
    EZhuanPanAwardType type = EZhuanPanAwardType::Gold;
    // Gold, diamonds or weapon levels.
    int cnt = 0;
    // The weapon an UpgradeWeapon sector raises, set when it is won; empty when the user owns none.
    std::string weaponId;
};

} // namespace Zor
