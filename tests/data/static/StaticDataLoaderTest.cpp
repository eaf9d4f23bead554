/*
 * Drives the table loader end to end: rows are made as raw bytes, shipped as bundles, and loaded
 * by name through a resource manager. A test calls Ship first and InitStaticData after it, then
 * looks at the static row lists and the captured log. Together the tests pin down the stop rule:
 * tables load in the order named, the first failure ends the load, earlier tables stay filled and
 * later ones stay empty.
 */
#include "TableFixtures.h"

#include "../../engine/core/LogCapture.h"
#include "../../framework/resources/ShippedContent.h"

#include "data/static/SDAds.h"
#include "data/static/SDBullet.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"

#include "framework/resources/ResourceManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

using TableFixtures::Bytes;

// The trailing slash matters, because Ship joins the table name straight onto it.
const std::string kRoot = "Assets/ABData/StaticData/";

// Ships table files as bundles and loads them through the resource manager, as start-up does.
class StaticDataLoaderTest : public ::testing::Test {
protected:
    // The runtime and the tables outlive a single test, so they are reset before as well as after,
    // whatever an earlier test left behind.
    void SetUp() override {
        engine::Runtime::Reset();
        TableFixtures::ClearAllTables();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        TableFixtures::ClearAllTables();
    }
    void Ship(const std::vector<std::pair<std::string, std::string>>& tables) {
        std::vector<ShippedContent::Bundle> bundles;
        for (const auto& [name, bytes] : tables) {
            bundles.push_back({kRoot + name + ".bytes", "text", bytes});
        }
        content.Ship(bundles);
        engine::GameObject::Create("Main")->AddComponent<ResourceManager>()->Init();
    }
    // A table of one row with a one-letter id and every other column zero or empty.
    template <class Row> static std::string OneRow(char id) {
        // The id takes two bytes, its length and its letter, where the minimum row size counts
        // only the length byte of an empty string. The other columns therefore need kMinRowSize -
        // 1 zero bytes. For a row of one id and one int, the minimum is 5 and the file is 4 + 2 +
        // 4 = 10 bytes.
        return Bytes({1, 0, 0, 0, 1, id}) + std::string(Row::kMinRowSize - 1, '\0');
    }
    static std::string Role(char id) { return OneRow<StaticData::SDRole>(id); }
    static std::string Bullet() { return OneRow<StaticData::SDBullet>('b'); }

    ShippedContent content{"static-data"};
    LogCapture log;
};

TEST_F(StaticDataLoaderTest, LoadsTheNamedTablesInOrder) {
    Ship({{"SDRole", Role('r')}, {"SDBullet", Bullet()}});
    ASSERT_TRUE(StaticDataLoader::InitStaticData({"SDRole", "SDBullet"}, kRoot));
    EXPECT_NE(StaticData::SDRole::GetData("r"), nullptr);
    EXPECT_NE(StaticData::SDBullet::GetData("b"), nullptr);
}

TEST_F(StaticDataLoaderTest, AShortTableStopsTheLoadAndKeepsTheTablesBefore) {
    const std::string weapon = OneRow<StaticData::SDWeapon>('w');
    // Dropping the last byte leaves three of the four bytes of the row's final float.
    Ship({{"SDRole", Role('r')}, {"SDWeapon", weapon.substr(0, weapon.size() - 1)}, {"SDBullet", Bullet()}});
    EXPECT_FALSE(StaticDataLoader::InitStaticData({"SDRole", "SDWeapon", "SDBullet"}, kRoot));
    EXPECT_NE(StaticData::SDRole::GetData("r"), nullptr) << "the table before stays loaded";
    EXPECT_TRUE(StaticData::SDBullet::dataList.empty()) << "the table after is never read";
    // The offset is where the unfinished float starts, four bytes before the end of the full file,
    // not where the bytes run out.
    EXPECT_TRUE(log.Contains("static table SDWeapon, row 0, byte " + std::to_string(weapon.size() - 4) +
                             ": file ends inside a float; start-up stops here"));
}

TEST_F(StaticDataLoaderTest, AMissingAssetStopsTheLoad) {
    Ship({{"SDRole", Role('r')}, {"SDBullet", Bullet()}});
    EXPECT_FALSE(StaticDataLoader::InitStaticData({"SDRole", "SDWeapon", "SDBullet"}, kRoot));
    EXPECT_TRUE(log.Contains("SDWeapon.bytes cannot be loaded"));
    // SDBullet was shipped, so its empty list shows that the load stopped at SDWeapon and did not
    // skip it.
    EXPECT_TRUE(StaticData::SDBullet::dataList.empty());
}

TEST_F(StaticDataLoaderTest, DormantTablesStayEmptyEvenWhenTheirAssetsShip) {
    Ship({{"SDAds", Bytes({1, 0, 0, 0, 1, 'a', 1, 'x'})}, {"SDRole", Role('r')}});
    const std::vector<std::string>& startup = StaticDataLoader::StartupTableNames();
    // Adding or removing a startup table changes this count, and the positions checked below pin
    // parts of the order.
    ASSERT_EQ(startup.size(), 33u);
    EXPECT_EQ(startup.front(), "SDRole");
    EXPECT_EQ(startup[5], "SDConstant");
    EXPECT_EQ(startup.back(), "SDMatch");
    EXPECT_EQ(std::count(startup.begin(), startup.end(), "SDAds"), 0);
    // Of the startup tables just SDRole ships here, so the load cannot complete and its result is
    // not checked.
    StaticDataLoader::InitStaticData(startup, kRoot);
    EXPECT_TRUE(StaticData::SDAds::dataList.empty());
}

} // namespace
} // namespace Framework
