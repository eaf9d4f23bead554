#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A home building: "LivingRoom", "Bedroom" or "BasketballCourt".
class SDBuilding : public StaticTable<SDBuilding> {
public:
    VUROVIR_STATIC_ROW(SDBuilding)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDBuilding>;
