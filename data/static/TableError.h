#pragma once

#include <cstddef>
#include <string>

namespace StaticData {

// Why a table file could not be read, and where: the row being read (-1 while reading the row count)
// and the byte offset of the value that failed.
struct TableError {
    std::string table;
    int row = -1;
    size_t offset = 0;
    std::string what;

    // The error line: "static table SDWeapon, row 3, byte 517: <what>".
    std::string Describe() const {
        std::string line = "static table " + table;
        if (row >= 0) {
            line += ", row " + std::to_string(row);
        }
        return line + ", byte " + std::to_string(offset) + ": " + what;
    }
};

} // namespace StaticData
