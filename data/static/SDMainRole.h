#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The alpaca fighter's per-diamond bonuses; carried, not read.
class SDMainRole : public StaticTable<SDMainRole> {
public:
    VUROVIR_STATIC_ROW(SDMainRole)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDMainRole>;
