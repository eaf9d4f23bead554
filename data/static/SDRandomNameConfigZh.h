#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// The Chinese names computer fighters are given at random.
class SDRandomNameConfigZh : public StaticTable<SDRandomNameConfigZh> {
public:
    VUROVIR_STATIC_ROW(SDRandomNameConfigZh)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDRandomNameConfigZh>;
