#pragma once

#include "data/static/StaticTable.h"

#include <optional>

namespace StaticData {

// The standard AI evaluation for a cup range.
class SDAICups : public StaticTable<SDAICups> {
public:
    VUROVIR_STATIC_ROW(SDAICups)

    // The standard AI evaluation for the player's cups: rows without exactly two cup items are skipped;
    // the first open-ended row (max -1) gives its own value; otherwise the first row whose range holds
    // the cups, shifted by extraLvl rows and clamped to the table, gives it. Nothing when no row matches.
    static std::optional<int32_t> FindStandardEvaluation(int cups, int extraLvl);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDAICups>;
