#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

// The table part of the content builder. Each sheet "content/Assets/ABData/StaticData/<Name>.tsv" is
// written as the table file of the asset "Assets/ABData/StaticData/<Name>.bytes" (see SheetWriter for the
// sheet format); once every sheet is in, Finish loads them all into the game's row classes and checks the
// rules the game's code relies on. Every problem is an error line with the sheet's file, line and column.
class TableBuild {
public:
    // True for a table sheet: a ".tsv" file.
    static bool IsSheet(const std::filesystem::path& file);
    // The asset path the sheet's table ships as: its path with ".bytes" for ".tsv".
    static std::string AssetPath(const std::string& sheetAssetPath);

    // The table file of one sheet, named by its file's stem; nothing, with error lines, when the name is
    // no table or the sheet is broken.
    std::optional<std::string> AddSheet(const std::filesystem::path& file, std::string_view text);
    // Checks the sheets added so far as the game will load them: every start-up table has a sheet, and
    // the loaded tables keep the rules. False, with error lines, when any fails.
    bool Finish();

private:
    struct Sheet {
        std::string name;
        std::string file;
        std::string bytes;
        std::vector<int> rowLines;
    };

    const Sheet* Find(std::string_view name) const;

    std::vector<Sheet> _sheets;
};

} // namespace Tools
