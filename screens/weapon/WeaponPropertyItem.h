#pragma once

#include "screens/weapon/EWeaponProperty.h"

#include <string>

namespace StaticData {
class SDWeaponUpgrade;
}

namespace Zor {

// The lookups of a weapon's numbers by level in its upgrade rows: row N of a weapon is
// "<weaponId>_<N>", rows 1 to 13 its levels and rows 14 to 25 its talents.
class WeaponPropertyItem {
public:
    // The top upgrade level; a weapon not owned or on trial fights at it.
    static constexpr int kMaxLvl = 13;

    // The id of the weapon's upgrade row at a level.
    static std::string GetWeaponLvlId(const std::string& weaponId, int lvl);
    // The row's value of the property; 0 for no row and for None, Cnt or any other value. The value
    // is the same whether it is for display or not.
    static float GetData(const StaticData::SDWeaponUpgrade* row, EWeaponProperty property, bool display);
    // The user's number: at level 13 for a weapon not owned or on trial, else at the owned weapon's
    // level with talent; 0 without that row.
    static float GetSelfPropertyData(const std::string& weaponId, EWeaponProperty property);
    // Another fighter's number at the level its caller chooses; 0 without that row.
    static float GetAIPropertyData(const std::string& weaponId, int lv, EWeaponProperty property);
};

} // namespace Zor
