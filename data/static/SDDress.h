#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// A costume piece of one slot.
class SDDress : public StaticTable<SDDress> {
public:
    VUROVIR_STATIC_ROW(SDDress)

    // Every piece of a slot (EDressType: 0 Skin, 1 Head, 2 Body, 3 Foot, 4 Neck), in file order.
    static std::vector<const SDDress*> GetByType(int type);
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDDress>;
