/*
 * Expands the shared column lists at compile time into one ColumnSpec array per table and one
 * array of schemas over them, which All hands out and Find searches from the front.
 */
#include "data/static/TableSchema.h"

namespace StaticData {

namespace {

#define VUROVIR_COLUMN_SPEC(type, column) ColumnSpec{#column, ColumnType::type},
#define VUROVIR_SCHEMA_COLUMNS(table)                                                                        \
    constexpr ColumnSpec table##Columns[] = {table##_COLUMNS(VUROVIR_COLUMN_SPEC)};
// These arrays have to be defined before kSchemas, whose entries find them by the pasted name and
// keep spans into them.
VUROVIR_ALL_TABLES(VUROVIR_SCHEMA_COLUMNS)
#undef VUROVIR_SCHEMA_COLUMNS
#undef VUROVIR_COLUMN_SPEC

#define VUROVIR_STARTUP_SCHEMA(table) TableSchema{#table, table##Columns, true},
#define VUROVIR_DORMANT_SCHEMA(table) TableSchema{#table, table##Columns, false},
constexpr TableSchema kSchemas[] = {VUROVIR_STARTUP_TABLES(VUROVIR_STARTUP_SCHEMA)
                                        VUROVIR_DORMANT_TABLES(VUROVIR_DORMANT_SCHEMA)};
#undef VUROVIR_DORMANT_SCHEMA
#undef VUROVIR_STARTUP_SCHEMA

} // namespace

// The span views a constant array with static lifetime, so it stays valid for as long as the
// program runs.
std::span<const TableSchema> TableSchema::All() {
    return kSchemas;
}

const TableSchema* TableSchema::Find(std::string_view name) {
    for (const TableSchema& schema : kSchemas) {
        if (schema.name == name) {
            return &schema;
        }
    }
    return nullptr;
}

int TableSchema::ColumnIndex(std::string_view column) const {
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == column) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace StaticData
