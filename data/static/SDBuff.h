#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A buff; never loaded.
class SDBuff : public StaticTable<SDBuff> {
public:
    VUROVIR_STATIC_ROW(SDBuff)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDBuff>;
