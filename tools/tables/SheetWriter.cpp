/*
 * Parses a tab-separated sheet against a table schema and encodes its rows in binary. Write first
 * maps the header's cells to the schema's columns, then passes each row's cells in schema order
 * through WriteCell and WriteItem, which append to one byte buffer. Errors are collected, not
 * thrown, so one run can report many of them; bytes are returned only if this call added none. The
 * split cells are views into the sheet's text, which must stay alive during the call.
 */
#include "SheetWriter.h"

#include "engine/assets/ByteWriter.h"

#include <bit>
#include <charconv>
#include <set>

namespace Tools {

namespace {

using StaticData::ColumnType;

// Empty parts are kept: "a\t" gives "a" and "", and an empty text gives one empty part. Cell
// positions thus stay in step with the header.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The end of the text closes the last part as a separator would.
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// List items split at bars that no backslash escapes; the escapes stay for the item's own decoding.
std::vector<std::string_view> SplitItems(std::string_view cell) {
    std::vector<std::string_view> items;
    // An empty cell is a list of no items, while a lone "|" is a list of two empty ones.
    if (cell.empty()) {
        return items;
    }
    size_t start = 0;
    for (size_t i = 0; i <= cell.size(); ++i) {
        // Steps over the escaped character so that an escaped bar does not split: a\|b|c gives the
        // items a\|b and c.
        if (i < cell.size() && cell[i] == '\\') {
            ++i;
        } else if (i == cell.size() || cell[i] == SheetWriter::kListSeparator) {
            items.push_back(cell.substr(start, i - start));
            start = i + 1;
        }
    }
    return items;
}

// Gives nothing for an unknown escape or a backslash at the very end, so a typing slip is reported
// instead of shipped as text.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case 'n':
            out.push_back('\n');
            break;
        case 't':
            out.push_back('\t');
            break;
        case '|':
        case '\\':
            out.push_back(text[i]);
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 is 2 * 128
// + 44, so it becomes 0xAC, 0x02. The do-while makes a length of 0 still write one byte.
void WriteLength(engine::ByteWriter& writer, uint32_t length) {
    do {
        uint8_t byte = length & 0x7F;
        length >>= 7;
        writer.WriteU8(length == 0 ? byte : (byte | 0x80));
    } while (length != 0);
}

// The cell's text in quotes, for messages.
std::string Quoted(std::string_view text) {
    return std::string(1, '"').append(text).append(1, '"');
}

// The number must fill the whole text: "12x" stops early and fails, as do a leading space or plus
// sign, which std::from_chars does not accept, and a value out of the type's range.
template <class Number> bool ParseNumber(std::string_view text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Writes one item of a cell; an error message, or empty when it was written.
std::string WriteItem(engine::ByteWriter& writer, ColumnType type, std::string_view text) {
    switch (type) {
    case ColumnType::Int:
    // A list type shares the case of its item type, because WriteCell passes the column's type on
    // unchanged for each item.
    case ColumnType::IntList: {
        int32_t value = 0;
        if (!ParseNumber(text, value)) {
            return Quoted(text) + " is not a 32-bit integer";
        }
        writer.WriteI32(value);
        return {};
    }
    case ColumnType::Float:
    case ColumnType::FloatList: {
        float value = 0;
        if (!ParseNumber(text, value)) {
            return Quoted(text) + " is not a number";
        }
        // The float's bits are written as they are, so no precision is lost after parsing.
        writer.WriteU32(std::bit_cast<uint32_t>(value));
        return {};
    }
    case ColumnType::Bool:
        if (text != "true" && text != "false" && text != "1" && text != "0") {
            return Quoted(text) + " is not true, false, 1 or 0";
        }
        writer.WriteU8(text == "true" || text == "1" ? 1 : 0);
        return {};
    case ColumnType::String:
    case ColumnType::StringList: {
        const std::optional<std::string> value = Unescape(text);
        if (!value) {
            return Quoted(text) + " has a backslash that is not \\n, \\t, \\| or \\\\";
        }
        // The length is that of the decoded text in bytes: a\tb, typed with the escape, counts 3
        // and not 4.
        WriteLength(writer, static_cast<uint32_t>(value->size()));
        writer.WriteBytes(*value);
        return {};
    }
    }
    return "unknown column type";
}

// A list is its item count followed by the items, a single value just the item. On an error the
// bytes already appended stay in the writer, so the caller must discard the buffer.
std::string WriteCell(engine::ByteWriter& writer, ColumnType type, std::string_view cell) {
    if (!StaticData::IsList(type)) {
        return WriteItem(writer, type, cell);
    }
    const std::vector<std::string_view> items = SplitItems(cell);
    writer.WriteI32(static_cast<int32_t>(items.size()));
    for (std::string_view item : items) {
        if (std::string message = WriteItem(writer, type, item); !message.empty()) {
            return message;
        }
    }
    return {};
}

} // namespace

std::string SheetWriter::Error::Describe() const {
    // The local `line` hides the member of that name, hence `this->line`.
    std::string line = file + ":" + std::to_string(this->line) + ": ";
    // Errors about a whole line, such as a wrong number of cells, carry no column and leave this
    // part out.
    if (!column.empty()) {
        line += "column " + column + ": ";
    }
    return line + message;
}

std::optional<SheetWriter::Result> SheetWriter::Write(const StaticData::TableSchema& schema,
                                                      std::string_view sheet, const std::string& file,
                                                      std::vector<Error>& errors) {
    // The caller's list may already hold errors, from other sheets for instance, so success is
    // judged by whether it grew.
    const size_t errorsBefore = errors.size();
    std::vector<std::string_view> lines = Split(sheet, '\n');
    // Done before the test for blank lines, so a line holding nothing but "\r" counts as blank.
    for (std::string_view& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    if (lines.empty() || lines.front().empty()) {
        errors.push_back({file, 1, "", "the first line must name the columns"});
        return std::nullopt;
    }

    // Sheet cell index of each table column, in the table's order.
    const std::vector<std::string_view> header = Split(lines.front(), '\t');
    // For table columns id, name and a header of name, id this becomes {1, 0}; -1 marks a column
    // not found yet.
    std::vector<int> cellOf(schema.columns.size(), -1);
    for (size_t cell = 0; cell < header.size(); ++cell) {
        const int column = schema.ColumnIndex(header[cell]);
        if (column < 0) {
            errors.push_back(
                {file, 1, std::string(header[cell]), "no such column in " + std::string(schema.name)});
        } else if (cellOf[column] >= 0) {
            errors.push_back({file, 1, std::string(header[cell]), "the column appears twice"});
        } else {
            cellOf[column] = static_cast<int>(cell);
        }
    }
    for (size_t column = 0; column < schema.columns.size(); ++column) {
        if (cellOf[column] < 0) {
            errors.push_back({file, 1, std::string(schema.columns[column].name), "the column is missing"});
        }
    }
    // Must return before the rows are read, since a -1 left in `cellOf` would be used as an index
    // below. All header faults are listed by then.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }

    Result result;
    engine::ByteWriter rows;
    std::set<std::string, std::less<>> ids;
    for (size_t index = 1; index < lines.size(); ++index) {
        // A newline at the end of the sheet leaves one empty last line, which is skipped here too.
        if (lines[index].empty()) {
            continue;
        }
        // Blank lines count towards the number, so it matches what a text editor shows.
        const int lineNumber = static_cast<int>(index) + 1;
        const std::vector<std::string_view> cells = Split(lines[index], '\t');
        if (cells.size() != header.size()) {
            errors.push_back({file, lineNumber, "",
                              std::to_string(cells.size()) + " cells where the header names " +
                                  std::to_string(header.size()) + " columns"});
            // The row is skipped whole, because `cellOf` could point past the end of its cells.
            continue;
        }
        // Goes on after a bad cell, so each faulty column of the row is reported.
        for (size_t column = 0; column < schema.columns.size(); ++column) {
            const StaticData::ColumnSpec& spec = schema.columns[column];
            std::string message = WriteCell(rows, spec.type, cells[cellOf[column]]);
            if (!message.empty()) {
                errors.push_back({file, lineNumber, std::string(spec.name),
                                  message + " (" + std::string(StaticData::ToString(spec.type)) + ")"});
            }
        }
        // The table's first column serves as the id, wherever the sheet places it, so the schema
        // needs at least one column.
        const std::string_view id = cells[cellOf[0]];
        if (!ids.emplace(id).second) {
            errors.push_back({file, lineNumber, "id", "id \"" + std::string(id) + "\" appears twice"});
        }
        // Entry n is the sheet line of row n in the table, which lets later messages about a row
        // point back to the sheet.
        result.rowLines.push_back(lineNumber);
    }
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    // The row count comes first in the file but is known only after the loop, so the rows were
    // gathered in a writer of their own.
    engine::ByteWriter table;
    table.WriteI32(static_cast<int32_t>(result.rowLines.size()));
    table.WriteBytes(rows.bytes());
    result.bytes = table.Take();
    return result;
}

} // namespace Tools
