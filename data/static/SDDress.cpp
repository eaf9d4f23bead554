/*
 * Instantiates the costume table and filters it by slot with a full scan.
 */
#include "data/static/SDDress.h"

template class StaticData::StaticTable<StaticData::SDDress>;

namespace StaticData {

std::vector<const SDDress*> SDDress::GetByType(int type) {
    std::vector<const SDDress*> pieces;
    for (const SDDress& row : dataList) {
        if (row.type == type) {
            // Points into dataList, so the result must not outlive the loaded rows.
            pieces.push_back(&row);
        }
    }
    return pieces;
}

} // namespace StaticData
