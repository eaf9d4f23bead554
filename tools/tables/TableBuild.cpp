/*
 * Turns table sheets into the table bytes the game loads, then tests the result with the game's
 * own loader and rules. AddSheet converts one sheet and keeps its bytes and row lines in _sheets.
 * Finish reads that list, so it belongs after the last AddSheet: it loads the start-up tables,
 * runs the rules and traces each violation back to a sheet line.
 */
#include "TableBuild.h"

#include "SheetWriter.h"

#include "data/static/StaticDataLoader.h"
#include "data/static/TableRules.h"
#include "data/static/TableSchema.h"

#include "engine/core/Log.h"

namespace Tools {

namespace {

// A table file of no rows, for the tables that have no sheet.
constexpr std::string_view kEmptyTable("\0\0\0\0", 4);

} // namespace

bool TableBuild::IsSheet(const std::filesystem::path& file) {
    return file.extension() == ".tsv";
}

std::string TableBuild::AssetPath(const std::string& sheetAssetPath) {
    // generic_string keeps forward slashes on Windows too: "a/Item.tsv" gives "a/Item.bytes".
    return std::filesystem::path(sheetAssetPath).replace_extension(".bytes").generic_string();
}

std::optional<std::string> TableBuild::AddSheet(const std::filesystem::path& file, std::string_view text) {
    const std::string name = file.stem().string();
    const StaticData::TableSchema* schema = StaticData::TableSchema::Find(name);
    if (schema == nullptr) {
        engine::Log::Error(file.string() + ": " + name + " is no static table");
        return std::nullopt;
    }
    std::vector<SheetWriter::Error> errors;
    std::optional<SheetWriter::Result> result = SheetWriter::Write(*schema, text, file.string(), errors);
    for (const SheetWriter::Error& error : errors) {
        engine::Log::Error(error.Describe());
    }
    if (!result) {
        return std::nullopt;
    }
    // The bytes are copied here because the return below moves them out to the caller; rowLines
    // has no later use, so it is moved.
    _sheets.push_back({name, file.string(), result->bytes, std::move(result->rowLines)});
    return std::move(result->bytes);
}

// The pointer goes into _sheets, so a later AddSheet may leave it dangling.
const TableBuild::Sheet* TableBuild::Find(std::string_view name) const {
    for (const Sheet& sheet : _sheets) {
        if (sheet.name == name) {
            return &sheet;
        }
    }
    return nullptr;
}

bool TableBuild::Finish() {
    bool ok = true;
    for (const StaticData::TableSchema& schema : StaticData::TableSchema::All()) {
        if (!schema.startup) {
            continue;
        }
        const Sheet* sheet = Find(schema.name);
        if (sheet == nullptr) {
            engine::Log::Error("no sheet " + std::string(schema.name) +
                               ".tsv: the game loads that table at start-up");
            ok = false;
        }
        // LoadData stands left of && so that it still runs once ok is false, and one pass reports
        // the problems of every start-up table.
        ok = Framework::StaticDataLoader::LoadData(schema.name,
                                                   sheet ? std::string_view(sheet->bytes) : kEmptyTable) &&
             ok;
    }
    for (const StaticData::TableRules::Violation& violation : StaticData::TableRules::Check()) {
        const Sheet* sheet = Find(violation.table);
        std::string line = sheet ? sheet->file : violation.table + ".tsv";
        // The row indexes rowLines: with lines {3, 4, 6}, row 2 prints ":6". A row outside the
        // list, such as -1, leaves just the file name.
        if (sheet && violation.row >= 0 && violation.row < static_cast<int>(sheet->rowLines.size())) {
            line.append(1, ':').append(std::to_string(sheet->rowLines[violation.row]));
        }
        if (!violation.column.empty()) {
            line += ": column " + violation.column;
        }
        engine::Log::Error(line + ": " + violation.message);
        ok = false;
    }
    return ok;
}

} // namespace Tools
