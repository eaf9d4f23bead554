#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// How a rooster wanders, gets dazed and turns on an attacker.
class SDRoosterAI : public StaticTable<SDRoosterAI> {
public:
    VUROVIR_STATIC_ROW(SDRoosterAI)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRoosterAI>;
