/*
 * Looks a rank up by its decimal text, through the inherited string lookup.
 */
#include "data/static/SDRank.h"

#include <string>

template class StaticData::StaticTable<StaticData::SDRank>;

namespace StaticData {

const SDRank* SDRank::GetData(int rank) {
    return GetData(std::to_string(rank));
}

} // namespace StaticData
