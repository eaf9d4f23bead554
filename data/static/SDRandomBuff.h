#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A buff's weight in a random draw; never loaded.
class SDRandomBuff : public StaticTable<SDRandomBuff> {
public:
    VUROVIR_STATIC_ROW(SDRandomBuff)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRandomBuff>;
