/*
 * Instantiates the coin drop table and scans it for the first fitting row.
 */
#include "data/static/SDDropCoin.h"

template class StaticData::StaticTable<StaticData::SDDropCoin>;

namespace StaticData {

const SDDropCoin* SDDropCoin::Find(int fighterCount, int rank) {
    for (const SDDropCoin& row : dataList) {
        // A fight of 10 matches totalAIRole 9; both rank bounds are inclusive.
        if (row.totalAIRole + 1 == fighterCount && row.rank.size() == 2 && row.rank[0] <= rank &&
            rank <= row.rank[1] && !row.prefabPath.empty()) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace StaticData
