#pragma once

#include "data/static/StaticTable.h"

namespace StaticData {

// One kind of bullet: how it flies, homes in, hits and explodes.
class SDBullet : public StaticTable<SDBullet> {
public:
    VUROVIR_STATIC_ROW(SDBullet)
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDBullet>;
