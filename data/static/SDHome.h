#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A piece of home furniture: its price and the diamonds it yields.
class SDHome : public StaticTable<SDHome> {
public:
    VUROVIR_STATIC_ROW(SDHome)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDHome>;
