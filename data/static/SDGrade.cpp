/*
 * Instantiates the grade table and searches it, relying on rising cup values.
 */
#include "data/static/SDGrade.h"

template class StaticData::StaticTable<StaticData::SDGrade>;

namespace StaticData {

int SDGrade::GetCurGradeIndex(int cups) {
    for (size_t i = 0; i < dataList.size(); ++i) {
        // With cups 0, 100 and 300, 150 stops at row 2 and gives 1.
        if (dataList[i].cup > cups) {
            return i == 0 ? 0 : static_cast<int>(i) - 1;
        }
    }
    return dataList.empty() ? 0 : static_cast<int>(dataList.size()) - 1;
}

} // namespace StaticData
