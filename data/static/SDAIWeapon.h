#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The attack radius an AI fighter uses with a weapon ("Null": unarmed).
class SDAIWeapon : public StaticTable<SDAIWeapon> {
public:
    VUROVIR_STATIC_ROW(SDAIWeapon)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDAIWeapon>;
