/*
 * Gives the SDMatch columns typed fields and a static row store, compiled once in the .cpp.
 */
#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A weapon-challenge match.
class SDMatch : public StaticTable<SDMatch> {
public:
    VUROVIR_STATIC_ROW(SDMatch)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDMatch>;
