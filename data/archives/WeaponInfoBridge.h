#pragma once

#include <cstdint>

namespace Zor {

// The archive's copy of one weapon's stored state.
struct WeaponInfoBridge {
    // Binary date-time: when the unlock completes, or when the weapon was granted.
    int64_t time = 0;
    // The super skill is unlocked.
    bool hasSkill = false;
    // First places won with the weapon while its super skill was locked.
    int skillProgress = 0;
    // Upgrade level, 1 to 13.
    int lvl = 0;
    // 0 for none, else the level number of the chosen talent row.
    int talentId = 0;
    // Skin index, 0 for the standard look.
    int skin = 0;
    // Seconds left of the unlock countdown; keeps falling below 0 once elapsed.
    float leftTime = 0;
    // An EMatchState value.
    int matchState = 0;
};

} // namespace Zor
