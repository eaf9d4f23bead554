#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// How a wolf wanders and chases.
class SDWildAnimalAI : public StaticTable<SDWildAnimalAI> {
public:
    VUROVIR_STATIC_ROW(SDWildAnimalAI)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDWildAnimalAI>;
