/*
 * Instantiates the table once for the program and looks up evaluations by cups.
 */
#include "data/static/SDAICups.h"

#include <algorithm>

template class StaticData::StaticTable<StaticData::SDAICups>;

namespace StaticData {

std::optional<int32_t> SDAICups::FindStandardEvaluation(int cups, int extraLvl) {
    const int last = static_cast<int>(dataList.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const std::vector<int32_t>& range = dataList[i].cupCount;
        if (range.size() != 2) {
            continue;
        }
        // Tested before the lower bound, so rows after an open-ended one are never reached.
        if (range[1] == -1) {
            return dataList[i].aiStandradEva;
        }
        if (range[0] <= cups && cups <= range[1]) {
            // With five rows, a match at 3 and extraLvl 2 reads row 4.
            return dataList[std::clamp(i + extraLvl, 0, last)].aiStandradEva;
        }
    }
    return std::nullopt;
}

} // namespace StaticData
