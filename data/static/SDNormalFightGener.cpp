/*
 * Picks the line-up for a cup count: one row gives the battle settings, while the roles may come
 * from a row some places away.
 */
#include "data/static/SDNormalFightGener.h"

#include <algorithm>

template class StaticData::StaticTable<StaticData::SDNormalFightGener>;

namespace StaticData {

SDNormalFightGener::LineUp SDNormalFightGener::FindLineUp(int cups, int extraLvl) {
    LineUp lineUp{dataList.empty() ? nullptr : &dataList.back(), {}, extraLvl};
    const int last = static_cast<int>(dataList.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const std::vector<int32_t>& range = dataList[i].cupCount;
        if (range.size() == 2 && range[0] <= cups && (range[1] == -1 || cups <= range[1])) {
            // With three rows, i = 1 and extraLvl = 5 clamp to row 2, so the shift returned is 1.
            // An empty table, where last is -1, never gets here.
            const int shifted = std::clamp(i + extraLvl, 0, last);
            lineUp.gener = &dataList[i];
            lineUp.roles = dataList[shifted].roles;
            lineUp.extraLvl = shifted - i;
            break;
        }
    }
    return lineUp;
}

} // namespace StaticData
