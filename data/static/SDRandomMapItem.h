#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A map item that can spawn, with its weight in the random choice.
class SDRandomMapItem : public StaticTable<SDRandomMapItem> {
public:
    VUROVIR_STATIC_ROW(SDRandomMapItem)

    // The sum of all weights.
    static int32_t TotalWeight();
    // The row a whole-number draw r picks: walking in file order, the first whose weight is at least r,
    // each skipped row's weight taken off r; null when r runs past the last row.
    static const SDRandomMapItem* Pick(int r);
    // The next map item to spawn: r is a uniform draw in [1, total + 1.01] cut toward zero, so the
    // top of the range picks none now and then; null when the weights sum to 0.
    static const SDRandomMapItem* Draw();
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRandomMapItem>;
