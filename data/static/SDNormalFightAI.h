#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// How a computer fighter of an arena battle thinks.
class SDNormalFightAI : public StaticTable<SDNormalFightAI> {
public:
    VUROVIR_STATIC_ROW(SDNormalFightAI)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDNormalFightAI>;
