#pragma once

#include "data/static/TableSchema.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

// Turns one table sheet into the table file the game reads.
//
// A sheet is UTF-8 text, one row a line (a trailing "\r" is dropped), cells separated by tabs. The first
// line names the columns, each column of the table exactly once, in any order; the file is written in the
// table's own column order. Blank lines are skipped. Cells:
// - int: a decimal 32-bit integer; float: a decimal number ("0.5", "-3", "1e3"); bool: true, false, 1 or 0.
// - string: the text as it stands, with the escapes \n (new line), \t (tab), \| (bar) and \\ (backslash).
// - list: its items separated by "|" (the list separator), each written as a cell of the item type; an
//   empty cell is the empty list.
// A sheet is rejected, with its file, line and column, for an unknown, repeated or missing column, a row
// with too few or too many cells, a cell that is not of its column's type and a repeated id.
class SheetWriter {
public:
    struct Error {
        std::string file;
        // 1-based line of the sheet; the header is line 1.
        int line = 0;
        std::string column;
        std::string message;

        // "<file>:<line>: column <column>: <message>".
        std::string Describe() const;
    };

    // The sheet's rows as a table file, and the line of each row in the sheet.
    struct Result {
        std::string bytes;
        std::vector<int> rowLines;
    };

    static std::optional<Result> Write(const StaticData::TableSchema& schema, std::string_view sheet,
                                       const std::string& file, std::vector<Error>& errors);

    // The list separator of list cells.
    static constexpr char kListSeparator = '|';
};

} // namespace Tools
