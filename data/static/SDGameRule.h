#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The rules of a game configuration: the pick-up pause and the death height.
class SDGameRule : public StaticTable<SDGameRule> {
public:
    VUROVIR_STATIC_ROW(SDGameRule)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDGameRule>;
