/*
 * Checks that start-up stops right after the static tables when one of them is absent or
 * unreadable. The shipped tables are first copied into memory; each case then resets the world,
 * ships the same set with one table spoiled, and builds a scene with a main object that boots the
 * game. The quit request, the log, the trace and the main object's unset references together show
 * where start-up stopped.
 */
#include "BootFixture.h"

#include "data/static/StaticDataLoader.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "game/Const.h"

#include "engine/assets/TextAsset.h"

#include "../../framework/resources/ShippedContent.h"

#include <map>

namespace Zor {
namespace {

// The shipped tables by name, read before the test ships its own content.
std::map<std::string, std::string> ShippedTables() {
    std::map<std::string, std::string> tables;
    engine::GameObject* loader = engine::GameObject::Create("TableReader");
    Framework::ResourceManager* reader = loader->AddComponent<Framework::ResourceManager>();
    reader->Init();
    for (const std::string& name : Framework::StaticDataLoader::StartupTableNames()) {
        auto record =
            reader->LoadAssetSyncWithSuffix(Const::STATIC_DATA_PATH + name, Framework::EResSuffix::bytes);
        // A missing record or asset is reported by table name and left out of the map, so the
        // caller's size check stops the test.
        auto asset = record ? record->RequireAsset<engine::TextAsset>(nullptr) : nullptr;
        EXPECT_NE(asset, nullptr) << name;
        if (asset) {
            tables[name] = std::string(asset->bytes());
        }
    }
    // The bytes were copied into strings, so the map stays valid after the reader is gone.
    engine::Runtime::Get().DestroyNow(loader);
    return tables;
}

// A main object that starts the game, with the components the data steps use.
constexpr const char* kMainObject = R"({"objects": [{"name": "Main", "components": [
    {"type": "ResourceManager"}, {"type": "CountdownHelper"}, {"type": "DocMgr"},
    {"type": "Main", "bootGame": true}]}]})";

struct BadTable {
    const char* name;
    // Replaces the table's bytes; nothing ships the table at all.
    std::optional<std::string> bytes;
};

TEST_F(BootFixture, AMissingOrBrokenTableStopsStartUpRightAfterTheTables) {
    const std::map<std::string, std::string> shipped = ShippedTables();
    // Without the full set, a case could fail because of some other table than the one it spoils.
    ASSERT_EQ(shipped.size(), 33u);
    for (const BadTable& bad :
         {BadTable{"SDConstant", std::nullopt}, BadTable{"SDWeapon", std::string("\x02")}}) {
        SCOPED_TRACE(bad.name);
        ResetWorld();
        // A quit request or log line left by the first case would satisfy the second case's checks
        // by itself.
        engine::Application::ResetQuit();
        log.lines.clear();
        ShippedContent content{std::string("boot-tables-") + bad.name};
        std::vector<ShippedContent::Bundle> bundles;
        for (const auto& [name, bytes] : shipped) {
            // For SDConstant no bundle is added, leaving 32 of the 33; for SDWeapon all 33 are
            // shipped, one of them with a single byte as its content.
            if (name != bad.name) {
                bundles.push_back({Const::STATIC_DATA_PATH + name + ".bytes", "text", bytes});
            } else if (bad.bytes) {
                bundles.push_back({Const::STATIC_DATA_PATH + name + ".bytes", "text", *bad.bytes});
            }
        }
        content.Ship(bundles);
        Framework::LoadSaveSystem::Setup();

        // Building the scene still succeeds: the main object exists, and only its created() tells
        // that start-up was not completed.
        ASSERT_TRUE(engine::ObjectTree::BuildScene(nlohmann::json::parse(kMainObject),
                                                   engine::Runtime::Get().activeScene(), "BadTables"));
        Main* created = Main::Instance.get();
        ASSERT_NE(created, nullptr);
        EXPECT_FALSE(created->created());
        EXPECT_TRUE(engine::Application::isQuitRequested());
        EXPECT_TRUE(log.Contains(bad.name)) << "the loader's line names the table";
        EXPECT_TRUE(log.Contains("Main: a static table did not load; start-up stops and the game exits"));
        // The whole trace is compared, so an entry from any later step would fail the test.
        EXPECT_EQ(Trace(),
                  std::vector<std::string>{"platform services set up, main object kept across scenes"});
        // The scene does carry the CountdownHelper and DocMgr components. Their references are
        // still null because the steps that would set them come after the tables.
        EXPECT_EQ(created->uiMgr, nullptr);
        EXPECT_EQ(created->countdownHelper, nullptr);
        EXPECT_EQ(created->docMgr, nullptr);
    }
}

} // namespace
} // namespace Zor
