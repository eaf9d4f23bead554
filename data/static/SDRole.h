#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A kind of character: the alpaca fighter, the computer fighters of the line-ups, the rooster, the wolf.
class SDRole : public StaticTable<SDRole> {
public:
    VUROVIR_STATIC_ROW(SDRole)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRole>;
