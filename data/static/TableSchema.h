#pragma once

#include "data/static/ColumnType.h"
#include "data/static/TableColumns.h"

#include <span>
#include <string_view>

namespace StaticData {

// One column of a table as the file lays it out.
struct ColumnSpec {
    std::string_view name;
    ColumnType type;
};

// A table's name and its columns in file order, expanded from the shared column lists; what the sheet
// writer and the content checks use without knowing the row classes.
struct TableSchema {
    std::string_view name;
    std::span<const ColumnSpec> columns;
    // Loaded at start-up (the dormant tables are not).
    bool startup;

    // Every table: the start-up tables in load order, then the dormant ones.
    static std::span<const TableSchema> All();
    // Null for a name that is no table.
    static const TableSchema* Find(std::string_view name);
    // The index of the named column, or -1.
    int ColumnIndex(std::string_view column) const;
};

} // namespace StaticData
