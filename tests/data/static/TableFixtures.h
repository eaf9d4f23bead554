#pragma once

#include "SheetWriter.h"

#include "data/static/StaticDataLoader.h"
#include "data/static/TableSchema.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

// Table files written by hand, byte by byte, and small tables written from sheet text.
namespace TableFixtures {

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int byte : bytes) {
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// Loads a sheet's text ("\t" between cells, "\n" between rows) as the named table.
inline void LoadSheet(std::string_view table, std::string_view sheet) {
    std::vector<Tools::SheetWriter::Error> errors;
    const auto result =
        Tools::SheetWriter::Write(*StaticData::TableSchema::Find(table), sheet, "fixture", errors);
    ASSERT_TRUE(result) << (errors.empty() ? "" : errors.front().Describe());
    ASSERT_TRUE(Framework::StaticDataLoader::LoadData(table, result->bytes));
}

// Empties every table, as before start-up.
inline void ClearAllTables() {
    for (const StaticData::TableSchema& schema : StaticData::TableSchema::All()) {
        Framework::StaticDataLoader::LoadData(schema.name, Bytes({0, 0, 0, 0}));
    }
}

} // namespace TableFixtures
