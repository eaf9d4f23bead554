#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The coin drop shown at home after a fight, by the fight's size and the finishing rank.
class SDDropCoin : public StaticTable<SDDropCoin> {
public:
    VUROVIR_STATIC_ROW(SDDropCoin)

    // The coin drop after a fight of fighterCount fighters finished at rank: the first row with
    // totalAIRole + 1 = fighterCount, rank[0] <= rank <= rank[1] and a template; null when none.
    static const SDDropCoin* Find(int fighterCount, int rank);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDDropCoin>;
