#pragma once

#include "data/static/StaticDataLoadConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
}

namespace Framework {

// Loads the static tables at start-up, one after another, from their ".bytes" assets. Static data is
// start-up data: the first table that cannot be loaded or read ends the load with an error line that
// names the table, the row and the byte offset, the tables before it stay loaded and none after it is
// read, and the caller stops its creation step.
class StaticDataLoader {
public:
    // The tables the game loads at start-up, in load order.
    static const std::vector<std::string>& StartupTableNames();

    // Loads the named tables from rootPath + name, in list order. False after the first failure.
    static bool InitStaticData(const std::vector<std::string>& tableNameList, const std::string& rootPath);
    static bool LoadDataSync(const std::vector<StaticDataLoadConfig>& dataList);
    // Hands a table file to the reader of the row class of that name. False, with the error line
    // logged, for a name that is no table and for bytes the reader rejects.
    static bool LoadData(std::string_view name, std::string_view content);

private:
    // The table's asset through the resource manager, held by no user so the release pass frees its
    // bundle; null (with an error line) when it cannot be loaded or is not a text asset.
    static std::shared_ptr<engine::TextAsset> LoadTableAsset(const std::string& path);
};

} // namespace Framework
