#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// An advertisement kind; never loaded.
class SDAds : public StaticTable<SDAds> {
public:
    VUROVIR_STATIC_ROW(SDAds)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDAds>;
