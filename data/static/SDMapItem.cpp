/*
 * Instantiates the power-up table and finds rows by a composed id.
 */
#include "data/static/SDMapItem.h"

#include <string>

template class StaticData::StaticTable<StaticData::SDMapItem>;

namespace StaticData {

const SDMapItem* SDMapItem::GetData(std::string_view mapItemId, int level) {
    std::string id(mapItemId);
    id += '_';
    id += std::to_string(level);
    // Calls the inherited one-key lookup: "Item" at level 2 becomes "Item_2".
    return GetData(id);
}

} // namespace StaticData
