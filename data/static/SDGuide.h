#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// One tutorial step and the step after it.
class SDGuide : public StaticTable<SDGuide> {
public:
    VUROVIR_STATIC_ROW(SDGuide)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDGuide>;
