/*
 * Checks the game's real tables from two sides: the built binary content is loaded the way
 * start-up loads it and held against the table rules, and the source sheets are run through the
 * builder. For the builder tests, SourceSheets reads the sheets into a map, a test may alter or
 * drop an entry, and Build returns the error lines. An intact set of sheets must give no lines,
 * and a broken one must give a line that tells where the break is. Loaded tables are static state
 * that outlives a test, so the fixture empties them afterwards.
 */
#include "TableFixtures.h"

#include "../../engine/core/LogCapture.h"

#include "TableBuild.h"

#include "data/static/SDConstant.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "data/static/TableRules.h"

#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace StaticData {
namespace {

const std::filesystem::path kSheets =
    std::filesystem::path(VUROVIR_SOURCE_DIR) / "content/Assets/ABData/StaticData";

// Keys are bare file names such as SDRole.tsv, which the tests use to pick the sheet to break. A
// file that cannot be read becomes an empty text and does not stop the test here.
std::map<std::string, std::string> SourceSheets() {
    std::map<std::string, std::string> sheets;
    for (const auto& entry : std::filesystem::directory_iterator(kSheets)) {
        sheets[entry.path().filename().string()] = engine::ReadWholeFile(entry.path()).value_or("");
    }
    return sheets;
}

// Runs the table part of the content builder over the sheets; the error lines it writes.
std::vector<std::string> Build(const std::map<std::string, std::string>& sheets) {
    // The capture has to exist before the build runs, since the error lines are taken from the log
    // and not from a return value.
    LogCapture log;
    Tools::TableBuild build;
    for (const auto& [file, text] : sheets) {
        build.AddSheet(file, text);
    }
    // Finish comes after the last AddSheet, because a rule across tables needs both of its sheets.
    // Its result must agree with the log: success with an error line, or failure without one,
    // fails the test.
    const bool ok = build.Finish();
    EXPECT_EQ(ok, log.lines.empty());
    return log.lines;
}

class ShippedTablesTest : public ::testing::Test {
protected:
    void TearDown() override { TableFixtures::ClearAllTables(); }
};

// The build's own output, loaded at start-up through the resource manager.
TEST_F(ShippedTablesTest, TheShippedContentLoadsInOrderAndKeepsTheRules) {
    engine::Runtime::Reset();
    // The content directory is looked up beside the running test binary through /proc, so this
    // test depends on Linux and on the build having put its output there.
    const std::filesystem::path shipped =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    // The process id in the directory name keeps test processes that run at the same time out of
    // each other's files.
    engine::Application::Init({}, std::filesystem::temp_directory_path() /
                                      ("vurovir-tables-" + std::to_string(getpid())));
    engine::Application::SetContentPath(shipped);
    Framework::ResourcesLoader::Reset();
    engine::GameObject::Create("Main")->AddComponent<Framework::ResourceManager>()->Init();

    // A failed load ends the test here, because the checks further down dereference a row without
    // testing for null.
    ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(Framework::StaticDataLoader::StartupTableNames(),
                                                            "Assets/ABData/StaticData/"));
    // Violations are reported one by one without stopping, so a single run shows the full list.
    for (const TableRules::Violation& violation : TableRules::Check()) {
        ADD_FAILURE() << violation.table << " row " << violation.row << " " << violation.column << ": "
                      << violation.message;
    }
    EXPECT_EQ(SDRole::GetData("VuroVir")->initWeaponID.front(), "Saliva") << "the player's default weapon";
    EXPECT_EQ(SDConstant::GetInt("InterstitialAdCnt", 1), 3);
    engine::Runtime::Reset();
    Framework::ResourcesLoader::Reset();
}

TEST_F(ShippedTablesTest, TheSourceSheetsBuildCleanly) {
    EXPECT_EQ(Build(SourceSheets()), std::vector<std::string>());
}

// Each case breaks one rule in one sheet; the build names the sheet, line and column.
TEST_F(ShippedTablesTest, TheBuildRejectsBrokenCrossTableRules) {
    const struct {
        std::string sheet;
        std::string find;
        std::string replace;
        std::string error;
    } cases[] = {
        {"SDWeaponUpgrade.tsv", "Spear_13\t", "Spear_x\t",
         "SDWeapon.tsv:4: column id: has no SDWeaponUpgrade row Spear_13"},
        {"SDAIWeapon.tsv", "Bazooka\t12", "Bazooka2\t12",
         "SDWeapon.tsv:7: column id: \"Bazooka\" names no SDAIWeapon row"},
        {"SDConstant.tsv", "Skin_Cream", "Skin_Nope",
         "column stringValues: \"Skin_Nope\" names no SDDress row"},
        {"SDConstant.tsv", "30|3", "30", "column intValues: holds 1 items where 2 are read"},
        {"SDConstant.tsv", "MatchTip", "MatchTips", "SDConstant.tsv: column id: the game names \"MatchTip\""},
        {"SDRole.tsv", "\tHard\t", "\tHarder\t",
         "SDRole.tsv:5: column aiID: \"Harder\" names no SDNormalFightAI row"},
        {"SDGuide.tsv", "\tfinish\t", "\tcloset\t",
         "column nextStep: the steps from here never reach \"finish\""},
        {"SDBattleCard.tsv", "3\t90\t", "3\t20\t",
         "SDBattleCard.tsv:4: column cups: cards must need more cups"},
        {"SDBattleCard.tsv", "\tSkin_Pink\t", "\tSkin_Nope\t",
         "column awardList: \"Skin_Nope\" names no SDDress row"},
        {"SDRank.tsv", "2\t5", "4\t5", "SDRank.tsv:3: column id: ranks must be numbered"},
        {"SDWeapon.tsv", "0|0.3|0.8", "0|0.3",
         "SDWeapon.tsv:7: column shootLineOffset: holds 2 items where 3"},
        {"SDRoosterAI.tsv", "\t3\t4\t", "\t4\t4\t", "column crazyBeHitCount: must be 3"},
        {"SDNormalFightAI.tsv", "1|2\t3|5", "1\t3|5",
         "SDNormalFightAI.tsv:2: column traceTime: holds 1 items"},
        {"SDNormalFightGener.tsv", "FighterEasy|FighterEasy", "FighterEasy|Nobody",
         "column roles: \"Nobody\" names no SDRole"},
        {"SDWeaponBigMove.tsv", "Bazooka\tFlashLight", "Rocket\tFlashLight",
         "column newWeaponID: \"Rocket\" names no SDWeapon"},
        {"SDMapItem.tsv", "Energy_2", "Energy_3",
         "SDRandomMapItem.tsv:4: column id: has no SDMapItem row Energy_2"},
        {"SDLaguage.tsv", "Tip_4\t", "Tip_9\t", "the game names \"Tip_4\", which has no row"},
        {"SDLaguage.tsv", "Weapon_Hammer\t", "Weapon_Hamer\t",
         "SDWeapon.tsv:5: column name: \"Weapon_Hammer\" names no SDLaguage"},
        {"SDBuilding.tsv", "Bedroom\t", "BedRoom\t", "the game names \"Bedroom\""},
        {"SDWeapon.tsv", "\tprice\t", "\tcost\t", "SDWeapon.tsv:1: column cost: no such column"},
        {"SDRole.tsv", "VuroVir\t12\t", "VuroVir\ttwelve\t",
         "SDRole.tsv:2: column maxHP: \"twelve\" is not a 32-bit integer"},
        {"SDDropCoin.tsv", "\t2|3\tCoinPileSmall", "\t2|3|4\tCoinPileSmall",
         "column rank: holds 3 items where 2"},
    };
    const std::map<std::string, std::string> sheets = SourceSheets();
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so one break cannot cause or hide the error of the
        // next.
        std::map<std::string, std::string> broken = sheets;
        std::string& text = broken.at(c.sheet);
        // Just the first match is replaced, so the search text must be specific enough to reach
        // the intended row first.
        const size_t at = text.find(c.find);
        // Editing a sheet can make a case stale; this stops with the search text shown instead of
        // letting replace throw on npos.
        ASSERT_NE(at, std::string::npos) << c.find;
        text.replace(at, c.find.size(), c.replace);
        const std::vector<std::string> errors = Build(broken);
        bool found = false;
        for (const std::string& error : errors) {
            // One edit can lead to several errors, so the expected text may stand in any line and
            // only has to be part of it.
            found = found || error.find(c.error) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << c.error << "\" among:\n"
                           << (errors.empty() ? std::string("(none)") : errors.front());
    }
}

TEST_F(ShippedTablesTest, ASheetMissingForAStartupTableFailsTheBuild) {
    std::map<std::string, std::string> sheets = SourceSheets();
    sheets.erase("SDMatch.tsv");
    const std::vector<std::string> errors = Build(sheets);
    // The assertion guards front() below, and the missing sheet has to be the first error
    // reported.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("no sheet SDMatch.tsv"), std::string::npos);
}

} // namespace
} // namespace StaticData
