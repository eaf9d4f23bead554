/*
 * Draws a row by weight: TotalWeight sets the upper end of the random number and Pick turns that
 * number into a row.
 */
#include "data/static/SDRandomMapItem.h"

#include "engine/core/Random.h"

template class StaticData::StaticTable<StaticData::SDRandomMapItem>;

namespace StaticData {

int32_t SDRandomMapItem::TotalWeight() {
    int32_t total = 0;
    for (const SDRandomMapItem& row : dataList) {
        total += row.weight;
    }
    return total;
}

const SDRandomMapItem* SDRandomMapItem::Pick(int r) {
    for (const SDRandomMapItem& row : dataList) {
        if (row.weight >= r) {
            return &row;
        }
        // Weights 2, 4, 1 and r = 5: the first row leaves 3, and 4 >= 3 picks the second.
        r -= row.weight;
    }
    return nullptr;
}

const SDRandomMapItem* SDRandomMapItem::Draw() {
    const int32_t total = TotalWeight();
    if (total == 0) {
        return nullptr;
    }
    return Pick(static_cast<int>(engine::Random::Range(1.0f, static_cast<float>(total) + 1.01f)));
}

} // namespace StaticData
