#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// Cups awarded for a finishing rank.
class SDRank : public StaticTable<SDRank> {
public:
    VUROVIR_STATIC_ROW(SDRank)

    using StaticTable::GetData;
    // The row of a finishing rank (1 for the winner), or null.
    static const SDRank* GetData(int rank);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRank>;
