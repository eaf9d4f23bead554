/*
 * Gives the SDWeaponBigMove columns typed fields and a static row store, compiled once in the
 * .cpp.
 */
#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// One super skill.
class SDWeaponBigMove : public StaticTable<SDWeaponBigMove> {
public:
    VUROVIR_STATIC_ROW(SDWeaponBigMove)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDWeaponBigMove>;
