#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A constant of the map items ("ItemGenerateTime").
class SDMapItemConst : public StaticTable<SDMapItemConst> {
public:
    VUROVIR_STATIC_ROW(SDMapItemConst)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDMapItemConst>;
