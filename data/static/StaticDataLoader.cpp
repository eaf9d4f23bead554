/*
 * Turns table names into loaded rows. InitStaticData builds a path for each name, LoadDataSync
 * fetches the asset and passes its bytes on, and LoadData finds the reader of that name in
 * kReaders, which fills the static dataList and dataDic of the row class. A false result travels
 * back up the same way and ends the loop. The resource manager must exist before the first table
 * is fetched.
 */
#include "data/static/StaticDataLoader.h"

#include "data/static/SDAICups.h"
#include "data/static/SDAIWeapon.h"
#include "data/static/SDAds.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDBuff.h"
#include "data/static/SDBuilding.h"
#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDress.h"
#include "data/static/SDDropCoin.h"
#include "data/static/SDGameRule.h"
#include "data/static/SDGrade.h"
#include "data/static/SDGuide.h"
#include "data/static/SDHome.h"
#include "data/static/SDHomePlace.h"
#include "data/static/SDItem.h"
#include "data/static/SDLaguage.h"
#include "data/static/SDLitAnimal.h"
#include "data/static/SDMainRole.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDMapItemConst.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightAI.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRandomBuff.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRank.h"
#include "data/static/SDRole.h"
#include "data/static/SDRoosterAI.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "data/static/SDWeaponUpgrade.h"
#include "data/static/SDWildAnimal.h"
#include "data/static/SDWildAnimalAI.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace Framework {

namespace {

using Reader = bool (*)(std::string_view bytes, StaticData::TableError& error);

// A plain function pointer is enough, as LoadData is a static member of the row classes.
struct TableReaderEntry {
    std::string_view name;
    Reader read;
};

// The name and the class come from one token, so they can't drift apart. The comma at the end
// separates the entries.
#define VUROVIR_READER_ENTRY(table) TableReaderEntry{#table, &StaticData::table::LoadData},
constexpr TableReaderEntry kReaders[] = {VUROVIR_ALL_TABLES(VUROVIR_READER_ENTRY)};
#undef VUROVIR_READER_ENTRY

// Logs and returns; the stop itself comes from the callers, which pass false upward.
void Fatal(const StaticData::TableError& error) {
    engine::Log::Error(error.Describe() + "; start-up stops here");
}

} // namespace

const std::vector<std::string>& StaticDataLoader::StartupTableNames() {
#define VUROVIR_TABLE_NAME(table) #table,
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const std::vector<std::string> names = {VUROVIR_STARTUP_TABLES(VUROVIR_TABLE_NAME)};
#undef VUROVIR_TABLE_NAME
    return names;
}

bool StaticDataLoader::InitStaticData(const std::vector<std::string>& tableNameList,
                                      const std::string& rootPath) {
    std::vector<StaticDataLoadConfig> configs;
    configs.reserve(tableNameList.size());
    for (const std::string& name : tableNameList) {
        // No separator is added, so rootPath must end with its own: "tables/" and "SDRole" give
        // "tables/SDRole".
        configs.push_back({rootPath + name, name});
    }
    return LoadDataSync(configs);
}

bool StaticDataLoader::LoadDataSync(const std::vector<StaticDataLoadConfig>& dataList) {
    for (const StaticDataLoadConfig& config : dataList) {
        // Held to the end of the loop body, so the bytes stay alive while LoadData reads them
        // through a view.
        std::shared_ptr<engine::TextAsset> asset = LoadTableAsset(config.path);
        if (!asset) {
            // Row -1 says that the failure belongs to no row.
            Fatal({config.name, -1, 0, "asset " + config.path + ".bytes cannot be loaded as a text asset"});
            return false;
        }
        if (!LoadData(config.name, asset->bytes())) {
            return false;
        }
    }
    return true;
}

bool StaticDataLoader::LoadData(std::string_view name, std::string_view content) {
    for (const TableReaderEntry& entry : kReaders) {
        // The match is exact, including upper and lower case.
        if (entry.name == name) {
            StaticData::TableError error;
            if (!entry.read(content, error)) {
                Fatal(error);
                return false;
            }
            return true;
        }
    }
    Fatal({std::string(name), -1, 0, "no row class of that name"});
    return false;
}

std::shared_ptr<engine::TextAsset> StaticDataLoader::LoadTableAsset(const std::string& path) {
    // This case logs its own line, and LoadDataSync adds another for the null it gets back.
    if (!ResourceManager::instance) {
        engine::Log::Error("no resource manager to load " + path);
        return nullptr;
    }
    std::shared_ptr<ResourceInfo> record =
        ResourceManager::instance->LoadAssetSyncWithSuffix(path, EResSuffix::bytes);
    return record ? record->RequireAsset<engine::TextAsset>(nullptr) : nullptr;
}

} // namespace Framework
