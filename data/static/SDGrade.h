#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A player grade and the cups it needs.
class SDGrade : public StaticTable<SDGrade> {
public:
    VUROVIR_STATIC_ROW(SDGrade)

    // The player's grade for the cups: the row before the first whose cup exceeds them (0 when the first
    // already does or the table is empty; the last row when none does).
    static int GetCurGradeIndex(int cups);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDGrade>;
