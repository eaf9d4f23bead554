#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The English names computer fighters are given at random.
class SDRandomNameConfigEn : public StaticTable<SDRandomNameConfigEn> {
public:
    VUROVIR_STATIC_ROW(SDRandomNameConfigEn)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRandomNameConfigEn>;
