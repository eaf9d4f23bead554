/*
 * Checks how a fight's opponents are chosen, from the table row to the single picks. Cups select a
 * row, the main object's extra level shifts the roles or the AI standard up or down the table, and
 * the picker turns a role list into picks by rule. The set-up loads the shipped tables, whose row
 * numbers and evaluations the expected values rely on. Random draws are seeded, so each run
 * repeats the same picks.
 */
#include "tests/game/ShippedRunFixture.h"

#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRole.h"
#include "data/static/StaticDataLoader.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/spawning/EnemyPicker.h"
#include "game/spawning/GameResMng.h"

#include "../../engine/core/LogCapture.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

#include <set>
#include <string>
#include <vector>

namespace Zor {
namespace {

// The shipped opponent tables and a main object of its own difficulty step. The shipped rows:
// 0: cups 0-10, 1: 11-40, 2: 41-120, 3: 121 and up.
class LineUpTest : public ShippedRunFixture {
protected:
    LineUpTest() : ShippedRunFixture("lineup") {}

    void SetUp() override {
        ShippedRunFixture::SetUp();
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData(Framework::StaticDataLoader::StartupTableNames(),
                                                                Const::STATIC_DATA_PATH));
        // The cases name rows 0 to 3 outright, so a table of another size must stop the test here.
        ASSERT_EQ(StaticData::SDNormalFightGener::dataList.size(), 4u);
        engine::Random::InitState(11);
    }

    static const std::vector<std::string>& Roles(int row) {
        return StaticData::SDNormalFightGener::dataList[static_cast<size_t>(row)].roles;
    }
    // The row number is the pointer's distance from the start of the table, so it holds only for
    // pointers into that table; null gives -1.
    static int RowOf(const StaticData::SDNormalFightGener* gener) {
        return gener ? static_cast<int>(gener - StaticData::SDNormalFightGener::dataList.data()) : -1;
    }

    Main* main = nullptr;
};

TEST_F(LineUpTest, CupsPickTheRowWhoseRangeHoldsThemAndExtraLvlShiftsOnlyTheRolesWithinTheTable) {
    struct Case {
        int cups;
        int extraLvl;
        int matchedRow;
        int rolesRow;
        int extraLvlAfter;
    };
    // With 41 cups row 2 matches. A step of 3 would reach row 5, so the roles come from row 3 and
    // the step becomes 3 - 2 = 1. A step of -5 would reach row -3, so row 0 is used and the step
    // becomes 0 - 2 = -2.
    const Case cases[] = {
        {0, 0, 0, 0, 0},      // lower bound of the first row
        {10, 0, 0, 0, 0},     // upper bound of the first row
        {11, 0, 1, 1, 0},     // lower bound of the next row
        {120, 0, 2, 2, 0},    // upper bound of the third row
        {121, 0, 3, 3, 0},    // the open row's lower bound
        {100000, 0, 3, 3, 0}, // the open row holds every higher count
        {41, 1, 2, 3, 1},     // a shift inside the table is kept
        {41, 3, 2, 3, 1},     // past the last row: the last row, and the step rewritten to reach it
        {41, -5, 2, 0, -2},   // before the first row: the first row, and the step rewritten
        {0, -1, 0, 0, 0},
        {100000, 2, 3, 3, 0},
    };
    for (const Case& c : cases) {
        // The call may rewrite the step, so it is set anew for each case.
        main->extraLvl = c.extraLvl;
        const StaticData::SDNormalFightGener* gener = nullptr;
        const std::vector<std::string> roles = main->GetNormalFightAllEnemyIDs(c.cups, gener);
        SCOPED_TRACE("cups " + std::to_string(c.cups) + ", extraLvl " + std::to_string(c.extraLvl));
        EXPECT_EQ(RowOf(gener), c.matchedRow) << "the counts come from the matched row";
        EXPECT_EQ(roles, Roles(c.rolesRow));
        EXPECT_EQ(main->extraLvl, c.extraLvlAfter);
    }
}

// Although the role list is empty, the row pointer is still filled in, so a caller cannot take a
// non-null row as proof of a match.
TEST_F(LineUpTest, NegativeCupsMatchNoRowAndGiveNoRolesWithTheLastRowForItsCounts) {
    const StaticData::SDNormalFightGener* gener = nullptr;
    EXPECT_TRUE(main->GetNormalFightAllEnemyIDs(-1, gener).empty());
    EXPECT_EQ(RowOf(gener), 3);
}

TEST_F(LineUpTest, TheAIStandardFollowsTheCupRowShiftedByTheStepExceptOnTheOpenRow) {
    // The shipped rows: 0-10 -> 10, 11-30 -> 20, 31 and up -> 30. The stored cups of a new player are 0.
    struct Case {
        int extraLvl;
        int standard;
    };
    // Zero cups start in the first row. A step of 1 leads to 20, while 5 and -3 run past the ends
    // and stop at 30 and 10.
    for (const Case c : {Case{0, 10}, Case{1, 20}, Case{5, 30}, Case{-3, 10}}) {
        main->extraLvl = c.extraLvl;
        // The standard is static and would keep the previous case's value; -1 is none of the
        // expected results, so a call that sets nothing fails.
        GameResMng::standardAIEvaluation = -1;
        engine::GameObject::Create("Cfg")->AddComponent<GameResMng>()->SetAIEva();
        EXPECT_EQ(GameResMng::standardAIEvaluation, c.standard) << "extraLvl " << c.extraLvl;
    }
}

TEST_F(LineUpTest, RuleZeroTakesTheFirstRolesInOrderUpToTheFixedCount) {
    const std::vector<std::string> roles{"FighterEasy", "FighterNormal", "FighterHard", "CoinFighter"};
    // The count of 2 takes the first two of four roles, and player indices start at 1, not 0.
    const std::vector<EnemyPick> picks = EnemyPicker::PickByRule(0, 4, 4, 2, roles);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[0].roleID, "FighterEasy");
    EXPECT_EQ(picks[0].playerIdx, 1);
    EXPECT_EQ(picks[1].roleID, "FighterNormal");
    EXPECT_EQ(picks[1].playerIdx, 2);
    EXPECT_EQ(EnemyPicker::PickByRule(0, 4, 4, 10, {"FighterEasy"}).size(), 1u) << "no more than the list holds";
}

TEST_F(LineUpTest, RuleOneDrawsBeyondTheFixedCountMakeNobodyAndLeaveTheirIndexUnused) {
    const std::vector<std::string> roles{"FighterEasy", "FighterNormal", "FighterHard", "CoinFighter"};
    bool sawGap = false;
    // Whether a draw falls beyond the first two roles depends on the seed, so twenty seeds are
    // tried and one short list among them is enough. Reseeding here replaces the seed from the
    // set-up.
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(static_cast<uint32_t>(seed));
        const std::vector<EnemyPick> picks = EnemyPicker::PickByRule(1, 4, 4, 2, roles);
        std::set<int> indices;
        for (const EnemyPick& pick : picks) {
            EXPECT_TRUE(pick.roleID == "FighterEasy" || pick.roleID == "FighterNormal") << pick.roleID;
            EXPECT_GE(pick.playerIdx, 1);
            EXPECT_LE(pick.playerIdx, 4);
            indices.insert(pick.playerIdx);
        }
        // A set drops duplicates, so equal sizes mean that no index was given twice.
        EXPECT_EQ(indices.size(), picks.size()) << "every draw has its own player index";
        sawGap = sawGap || picks.size() < 4;
    }
    EXPECT_TRUE(sawGap) << "some draws fall beyond the first two roles";
}

TEST_F(LineUpTest, OtherRulesPickNobody) {
    EXPECT_TRUE(EnemyPicker::PickByRule(3, 4, 2, 4, {"FighterEasy", "FighterHard"}).empty());
    // Rule 0 returns the given index 3 unchanged, rule 1 draws one from 0 up to but not including
    // 5, and an unknown rule gives -1.
    EXPECT_EQ(GameResMng::GetEnemyGenerIdx(0, 3, 5), 3);
    EXPECT_EQ(GameResMng::GetEnemyGenerIdx(7, 3, 5), -1);
    const int draw = GameResMng::GetEnemyGenerIdx(1, 3, 5);
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 5);
}

TEST_F(LineUpTest, RuleTwoWithOneRoleMakesItAsOftenAsAsked) {
    // The standard is 10 and the only role's evaluation 30, yet the distance of 20 does not rule
    // it out: it fills all three places.
    const std::vector<EnemyPick> picks = EnemyPicker::PickByEvaluation({"FighterHard"}, 3, 10);
    ASSERT_EQ(picks.size(), 3u);
    for (size_t i = 0; i < picks.size(); ++i) {
        EXPECT_EQ(picks[i].roleID, "FighterHard");
        EXPECT_EQ(picks[i].playerIdx, static_cast<int>(i) + 1);
    }
}

TEST_F(LineUpTest, RuleTwoSortsByDistanceFromTheStandardKeepingTheOrderOfEqualDistances) {
    // Evaluations: FighterEasy 10, FighterNormal 20, FighterHard 30; at standard 20 Easy and Hard tie.
    std::vector<std::string> roles{"FighterHard", "FighterEasy", "FighterNormal", "FighterHard", "FighterEasy"};
    // The distances in order are 10, 10, 0, 10, 10, so only FighterNormal moves, to the front, and
    // the other four keep their order.
    EnemyPicker::SortByEvaluation(roles, 20);
    EXPECT_EQ(roles, (std::vector<std::string>{"FighterNormal", "FighterHard", "FighterEasy", "FighterHard",
                                               "FighterEasy"}));
    // Here Easy stands before Hard and stays there, so the order of a tie comes from the input and
    // not from the evaluation.
    std::vector<std::string> reversed{"FighterEasy", "FighterHard", "FighterNormal"};
    EnemyPicker::SortByEvaluation(reversed, 20);
    EXPECT_EQ(reversed, (std::vector<std::string>{"FighterNormal", "FighterEasy", "FighterHard"}));
}

TEST_F(LineUpTest, RuleTwoFavoursTheRolesNearestTheStandard) {
    int nearest = 0;
    int farthest = 0;
    // At standard 30 the distances are 0 for Hard and 20 for Easy. The choice is random, so only
    // the larger share is asked for, not an exact one.
    for (const EnemyPick& pick : EnemyPicker::PickByEvaluation({"FighterEasy", "FighterHard"}, 200, 30)) {
        nearest += pick.roleID == "FighterHard";
        farthest += pick.roleID == "FighterEasy";
    }
    // The sum shows that all 200 picks were made and that each is one of the two roles.
    EXPECT_EQ(nearest + farthest, 200);
    EXPECT_GT(nearest, farthest);
}

TEST_F(LineUpTest, RuleTwoLeavesOutRolesWithoutARowAndEndsWhenNoneIsLeft) {
    // The capture has to exist before the call whose message it is to hold.
    LogCapture log;
    EXPECT_TRUE(EnemyPicker::PickByEvaluation({"Nobody"}, 3, 10).empty());
    EXPECT_TRUE(log.Contains("Nobody"));
    // The unknown role takes up no place: both picks asked for are still made, from the role that
    // is left.
    const std::vector<EnemyPick> picks = EnemyPicker::PickByEvaluation({"Nobody", "FighterEasy"}, 2, 10);
    ASSERT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks[1].roleID, "FighterEasy");
}

} // namespace
} // namespace Zor
