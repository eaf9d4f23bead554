#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The values every hit on a small animal is rewritten with.
class SDLitAnimal : public StaticTable<SDLitAnimal> {
public:
    VUROVIR_STATIC_ROW(SDLitAnimal)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDLitAnimal>;
