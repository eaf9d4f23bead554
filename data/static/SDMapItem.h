#pragma once

#include "data/static/StaticTable.h"

#include <string_view>

namespace StaticData {

// A map power-up at one level.
class SDMapItem : public StaticTable<SDMapItem> {
public:
    VUROVIR_STATIC_ROW(SDMapItem)

    using StaticTable::GetData;
    // The power-up of a map item at a level: "<mapItemId>_<level>".
    static const SDMapItem* GetData(std::string_view mapItemId, int level);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDMapItem>;
