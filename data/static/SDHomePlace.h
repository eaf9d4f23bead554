#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A home place; never loaded.
class SDHomePlace : public StaticTable<SDHomePlace> {
public:
    VUROVIR_STATIC_ROW(SDHomePlace)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDHomePlace>;
