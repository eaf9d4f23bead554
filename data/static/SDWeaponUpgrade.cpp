/*
 * Finds the row of a weapon and level by its joined id, then reads one number from it by property.
 * A null from the first call can go straight into the second, which answers 0.
 */
#include "data/static/SDWeaponUpgrade.h"

#include <string>

template class StaticData::StaticTable<StaticData::SDWeaponUpgrade>;

namespace StaticData {

const SDWeaponUpgrade* SDWeaponUpgrade::GetData(std::string_view weaponId, int level) {
    // Weapon "w2" at level 3 becomes "w2_3", which must match the table's id exactly.
    std::string id(weaponId);
    id += '_';
    id += std::to_string(level);
    return GetData(id);
}

float SDWeaponUpgrade::GetPropertyValue(const SDWeaponUpgrade* row, int property) {
    if (row == nullptr) {
        return 0;
    }
    // Int columns are converted to float so that the properties share one return type.
    switch (property) {
    case 1:
        return row->addSpeed;
    case 2:
        return static_cast<float>(row->singleAtkBulletCount);
    case 3:
        return row->atkInterval;
    case 4:
        return row->hitTime;
    case 5:
        return static_cast<float>(row->hitForce);
    case 6:
        return static_cast<float>(row->energyPlus);
    case 7:
        return static_cast<float>(row->continueTime);
    case 8:
        return row->decay;
    default:
        return 0;
    }
}

} // namespace StaticData
