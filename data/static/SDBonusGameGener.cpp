/*
 * Instantiates the table and hands out its front row, guarding the empty case.
 */
#include "data/static/SDBonusGameGener.h"

template class StaticData::StaticTable<StaticData::SDBonusGameGener>;

namespace StaticData {

const SDBonusGameGener* SDBonusGameGener::First() {
    return dataList.empty() ? nullptr : &dataList.front();
}

} // namespace StaticData
