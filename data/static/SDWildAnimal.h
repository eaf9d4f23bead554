#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A wild animal's hit reaction and how long a player may steer it.
class SDWildAnimal : public StaticTable<SDWildAnimal> {
public:
    VUROVIR_STATIC_ROW(SDWildAnimal)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDWildAnimal>;
