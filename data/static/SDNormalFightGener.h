#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A line-up of an arena battle for a cup range.
class SDNormalFightGener : public StaticTable<SDNormalFightGener> {
public:
    VUROVIR_STATIC_ROW(SDNormalFightGener)

    // The line-up chosen for a cup count.
    struct LineUp {
        // The row whose counts, rule and scene apply: the first whose range holds the cups, else the
        // last row; null for an empty table.
        const SDNormalFightGener* gener = nullptr;
        // The candidate role ids, from the row extraLvl rows away (clamped); empty when no row matched.
        std::vector<std::string> roles;
        // extraLvl corrected to the shift actually used.
        int extraLvl = 0;
    };

    // Walks the rows in file order for the first with min <= cups and (max = -1 or cups <= max).
    static LineUp FindLineUp(int cups, int extraLvl);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDNormalFightGener>;
