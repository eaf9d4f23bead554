#pragma once

#include "data/static/ColumnType.h"
#include "data/static/TableColumns.h"
#include "data/static/TableError.h"
#include "data/static/TableReader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace StaticData {

// Hashes std::string keys and std::string_view probes alike, so lookups by id never copy the id.
struct IdHash {
    using is_transparent = void;
    size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
};

// The loaded rows of one table, shared by every row class `SD<Name>` (which derives from it): the rows
// in file order, the map from id to row, the lookup by id and the reader of the table's file. The rows
// are owned here for the rest of the run and are not changed after loading.
template <class Row> class StaticTable {
public:
    using IdMap = std::unordered_map<std::string, const Row*, IdHash, std::equal_to<>>;

    // Every row, in file order.
    static inline std::vector<Row> dataList;
    // Row by id (exact, case-sensitive), holding the rows of dataList.
    static inline IdMap dataDic;

    // The row of that id, or null.
    static const Row* GetData(std::string_view id) {
        const auto found = dataDic.find(id);
        return found == dataDic.end() ? nullptr : found->second;
    }

    // Parses a whole table file and installs its rows in place of the previous ones. False, with the
    // error filled in, on a short file, a negative count, a bad string length or a repeated id; the
    // rows read before the failure stay installed.
    static bool LoadData(std::string_view bytes, TableError& error) {
        TableReader reader(bytes);
        int32_t count = 0;
        const bool counted = reader.ReadCount(Row::kMinRowSize, "row", count);
        dataList = std::vector<Row>();
        dataDic = IdMap();
        if (!counted) {
            return Failed(reader, -1, error);
        }
        // Both are sized once, so the rows never move and the map's pointers stay valid.
        dataList.reserve(static_cast<size_t>(count));
        dataDic.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            const size_t rowStart = reader.position();
            Row& added = dataList.emplace_back();
            added.VisitColumns([&reader](std::string_view, auto& field) { reader.Read(field); });
            if (!reader.ok()) {
                dataList.pop_back();
                return Failed(reader, i, error);
            }
            if (!dataDic.emplace(added.id, &added).second) {
                error = {std::string(Row::kTableName), i, rowStart, "id \"" + added.id + "\" appears twice"};
                return false;
            }
        }
        return true;
    }

private:
    static bool Failed(const TableReader& reader, int row, TableError& error) {
        error = {std::string(Row::kTableName), row, reader.failureOffset(), reader.failure()};
        return false;
    }
};

} // namespace StaticData

#define VUROVIR_ROW_FIELD(type, column)                                                                      \
    ::StaticData::ColumnValueType<::StaticData::ColumnType::type> column{};
#define VUROVIR_ROW_VISIT(type, column) visit(#column, column);
#define VUROVIR_ROW_SIZE(type, column) +::StaticData::MinEncodedSize(::StaticData::ColumnType::type)

// The columns of table `name` as public fields of its row class, in file order, with a visitor over
// them by name (the reader fills them through it) and the fewest bytes a row takes.
#define VUROVIR_STATIC_ROW(name)                                                                             \
    static constexpr std::string_view kTableName = #name;                                                    \
    static constexpr size_t kMinRowSize = 0 name##_COLUMNS(VUROVIR_ROW_SIZE);                                \
    name##_COLUMNS(VUROVIR_ROW_FIELD) template <class Visitor> void VisitColumns(Visitor&& visit) {          \
        name##_COLUMNS(VUROVIR_ROW_VISIT)                                                                    \
    }                                                                                                        \
    template <class Visitor> void VisitColumns(Visitor&& visit) const {                                      \
        name##_COLUMNS(VUROVIR_ROW_VISIT)                                                                    \
    }
