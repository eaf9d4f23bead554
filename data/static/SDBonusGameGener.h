#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The line-up of a coin round.
class SDBonusGameGener : public StaticTable<SDBonusGameGener> {
public:
    VUROVIR_STATIC_ROW(SDBonusGameGener)

    // The one row a coin round reads: the first; null for an empty table.
    static const SDBonusGameGener* First();
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDBonusGameGener>;
