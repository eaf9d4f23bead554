#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A common pickup and the effect of picking it up.
class SDItem : public StaticTable<SDItem> {
public:
    VUROVIR_STATIC_ROW(SDItem)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDItem>;
