#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The Chinese and English text of a text key.
class SDLaguage : public StaticTable<SDLaguage> {
public:
    VUROVIR_STATIC_ROW(SDLaguage)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDLaguage>;
