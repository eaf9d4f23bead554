#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// One weapon: price and unlock, melee and shooting numbers, wall breaking, aim line, camera, drop, block,
// suction, recoil.
class SDWeapon : public StaticTable<SDWeapon> {
public:
    VUROVIR_STATIC_ROW(SDWeapon)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDWeapon>;
