#pragma once

#include "data/static/StaticTable.h"

#include <string_view>

namespace StaticData {

// A weapon's numbers at one level (1 to 13) or one talent (above 13).
class SDWeaponUpgrade : public StaticTable<SDWeaponUpgrade> {
public:
    VUROVIR_STATIC_ROW(SDWeaponUpgrade)

    using StaticTable::GetData;
    // The row of a weapon at a level, or at a talent id: "<weaponId>_<level>".
    static const SDWeaponUpgrade* GetData(std::string_view weaponId, int level);
    // The value a weapon property (EWeaponProperty: 1 addSpeed, 2 singleAtkBulletCnt, 3 atkInterval,
    // 4 hitTime, 5 hitForce, 6 energyPlus, 7 continueTime, 8 hitForceDecay) takes in the row; 0 without a
    // row and for None (0), Cnt (9) and any other value.
    static float GetPropertyValue(const SDWeaponUpgrade* row, int property);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDWeaponUpgrade>;
