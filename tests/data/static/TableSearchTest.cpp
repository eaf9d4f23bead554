/*
 * Tests the lookups that game code makes on loaded tables: ranges of cups, weighted draws,
 * composite ids, and constants by key. A test writes a small sheet as text, loads it through
 * LoadSheet, and compares the answers with values worked out by hand. The tables are static and a
 * new load replaces the old rows, so pointers to rows must not be used after the next LoadSheet of
 * that table. Many cases sit on the edges: the exact limit, one past it, an empty table or no
 * match.
 */
#include "TableFixtures.h"

#include "data/static/SDAICups.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDress.h"
#include "data/static/SDDropCoin.h"
#include "data/static/SDGrade.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDRank.h"
#include "data/static/SDWeaponUpgrade.h"

#include <gtest/gtest.h>

#include <set>

namespace StaticData {
namespace {

using TableFixtures::LoadSheet;

TEST(TableSearch, AICupsShiftByExtraLvlExceptTheOpenEndedRow) {
    // The row "bad" has three cupCount items and must be passed over: 15 cups lie within its first
    // two numbers and it comes before b, yet 99 is never the answer. An upper limit of -1 leaves a
    // range open.
    LoadSheet("SDAICups", "id\tcupCount\taiStandradEva\n"
                          "a\t0|10\t10\n"
                          "bad\t11|30|0\t99\n"
                          "b\t11|30\t20\n"
                          "c\t31|-1\t30\n");
    // extraLvl moves from the matching row to a neighbour: 15 cups match b, and +1 leads to c with
    // 30. A move past either end stops there, so 5 cups with -3 give 10. The open-ended row is not
    // moved, so 40 cups with -2 still give 30.
    const struct {
        int cups;
        int extraLvl;
        std::optional<int32_t> evaluation;
    } cases[] = {
        {15, 1, 30}, {40, 0, 30}, {40, -2, 30}, {15, 0, 20}, {5, -3, 10}, {10, 5, 30}, {0, 0, 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SDAICups::FindStandardEvaluation(c.cups, c.extraLvl), c.evaluation)
            << c.cups << " cups, extraLvl " << c.extraLvl;
    }
    LoadSheet("SDAICups", "id\tcupCount\taiStandradEva\na\t5|10\t10\n");
    EXPECT_EQ(SDAICups::FindStandardEvaluation(3, 0), std::nullopt) << "no row matches";
}

TEST(TableSearch, LineUpTakesRolesFromTheShiftedRowAndCorrectsExtraLvl) {
    LoadSheet("SDNormalFightGener",
              "id\tcupCount\tgenerateCount\tlitAnimalGenerCount\twildAnimalGenerCount\tinitDiamondCount\t"
              "generateRule\tbattleSceneName\troles\n"
              "r0\t0|5\t1\t0\t0\t0\t0\tnull\tA\n"
              "r1\t6|10\t2\t0\t0\t0\t0\tnull\tB\n"
              "r2\t11|20\t3\t0\t0\t0\t0\tnull\tC\n"
              "r3\t21|-1\t4\t0\t0\t0\t0\tnull\tD|E\n");
    // The row returned is the one that matches the cups, while the roles come from the shifted
    // row. The corrected level is the shift that was really possible: 12 cups match r2, and +3
    // would leave the table, so the roles come from r3 and the level becomes 1. Likewise 8 cups
    // with -5 can only move from r1 to r0, which gives -1.
    const struct {
        int cups;
        int extraLvl;
        std::string gener;
        std::vector<std::string> roles;
        int correctedLvl;
    } cases[] = {
        {0, -3, "r0", {"A"}, 0},  {0, 0, "r0", {"A"}, 0},        {12, 3, "r2", {"D", "E"}, 1},
        {8, -5, "r1", {"A"}, -1}, {100, 0, "r3", {"D", "E"}, 0}, {7, 1, "r1", {"C"}, 1},
    };
    for (const auto& c : cases) {
        const SDNormalFightGener::LineUp lineUp = SDNormalFightGener::FindLineUp(c.cups, c.extraLvl);
        ASSERT_NE(lineUp.gener, nullptr);
        EXPECT_EQ(lineUp.gener->id, c.gener) << c.cups;
        EXPECT_EQ(lineUp.roles, c.roles) << c.cups;
        EXPECT_EQ(lineUp.extraLvl, c.correctedLvl) << c.cups;
    }
    LoadSheet("SDNormalFightGener",
              "id\tcupCount\tgenerateCount\tlitAnimalGenerCount\twildAnimalGenerCount\tinitDiamondCount\t"
              "generateRule\tbattleSceneName\troles\n"
              "r0\t5|10\t1\t0\t0\t0\t0\tnull\tA\n"
              "r1\t11|20\t1\t0\t0\t0\t0\tnull\tB\n");
    // Two cups lie below the first range. The level passed in comes back unchanged, as there is no
    // row to shift from.
    const SDNormalFightGener::LineUp none = SDNormalFightGener::FindLineUp(2, 1);
    EXPECT_TRUE(none.roles.empty());
    ASSERT_NE(none.gener, nullptr);
    EXPECT_EQ(none.gener->id, "r1") << "without a match the line-up row is the last row";
    EXPECT_EQ(none.extraLvl, 1);
}

TEST(TableSearch, DropCoinNeedsFighterCountRankAndTemplate) {
    // totalAIRole counts the fighters without the player, so 3 fighters look for 2. The rank cell
    // is an inclusive range. The first row matches the same query as "win" but has no prefabPath,
    // so the search must go past it.
    LoadSheet("SDDropCoin", "id\ttotalAIRole\trank\tprefabPath\tbirthY\n"
                            "empty\t2\t1|1\t\t10\n"
                            "win\t2\t1|1\tBig\t60\n"
                            "rest\t2\t2|3\tSmall\t50\n"
                            "four\t3\t1|4\tFour\t40\n");
    const struct {
        int fighters;
        int rank;
        const char* drop;
    } cases[] = {
        {3, 1, "win"}, {3, 3, "rest"}, {3, 4, nullptr}, {4, 4, "four"}, {2, 1, nullptr},
    };
    for (const auto& c : cases) {
        const SDDropCoin* drop = SDDropCoin::Find(c.fighters, c.rank);
        // A null result is turned into the word "none", so it can be compared and printed like an
        // id.
        EXPECT_EQ(drop ? drop->id : std::string("none"), c.drop ? c.drop : "none")
            << c.fighters << " fighters, rank " << c.rank;
    }
}

TEST(TableSearch, GradeIsTheRowBeforeTheFirstThatNeedsMoreCups) {
    const std::string header = "id\tcup\tname\ticon\tsamllIcon\ttitle\tgetTitle\tbarBg\teffect\n";
    LoadSheet("SDGrade", header);
    // Index 0 is also the answer for an empty table, so a caller cannot take it as proof that a
    // row exists.
    EXPECT_EQ(SDGrade::GetCurGradeIndex(50), 0) << "empty table";
    LoadSheet("SDGrade", header + "1\t5\tn\ti\ts\tt\tg\tb\te\n"
                                  "2\t10\tn\ti\ts\tt\tg\tb\te\n"
                                  "23\t30\tn\ti\ts\tt\tg\tb\te\n");
    // The answer is a position and not an id: 30 cups give index 2, where the id is 23. Reaching
    // the limit exactly is enough, as 10 cups give index 1. Fewer cups than the first row asks for
    // still give 0.
    const struct {
        int cups;
        int index;
    } cases[] = {{0, 0}, {5, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {1000, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(SDGrade::GetCurGradeIndex(c.cups), c.index) << c.cups << " cups";
    }
}

TEST(TableSearch, WeightedMapItemPick) {
    LoadSheet("SDRandomMapItem", "id\tweight\tprefabPath\tpickedEftPath\nthree\t3\tp\te\none\t1\tp\te\n");
    EXPECT_EQ(SDRandomMapItem::TotalWeight(), 4);
    // Draw numbers start at 1 and run to the total weight. The first row has weight 3 and takes 1
    // to 3, and the next takes 4.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(SDRandomMapItem::Pick(r)->id, "three") << r;
    }
    EXPECT_EQ(SDRandomMapItem::Pick(4)->id, "one");
    EXPECT_EQ(SDRandomMapItem::Pick(5), nullptr) << "a draw past the weights picks none";

    std::set<std::string> drawn;
    // With uniform draws, a row of weight 1 in 4 is missed 200 times in a row with a chance of
    // about 1 in 10^25, so this random check will not fail by luck.
    for (int i = 0; i < 200; ++i) {
        const SDRandomMapItem* item = SDRandomMapItem::Draw();
        drawn.insert(item ? item->id : "none");
    }
    EXPECT_TRUE(drawn.count("three") && drawn.count("one"));

    LoadSheet("SDRandomMapItem", "id\tweight\tprefabPath\tpickedEftPath\nzero\t0\tp\te\n");
    EXPECT_EQ(SDRandomMapItem::Draw(), nullptr) << "weights that sum to 0 spawn nothing";
}

TEST(TableSearch, BattleCardGiftAndFill) {
    const std::string header =
        "id\tcups\tawardType\tawardIcon\tawardName\tawardList\tawardCnt\textraAwardType\t"
        "extraAwardName\textraAwardList\textraAwardCnt\textraAwardIcon\tbuffName\n";
    LoadSheet("SDBattleCard", header + "1\t10\t1\ti\t\t\t5\t0\t\t\t0\t\t\n"
                                       "2\t30\t2\ti\t\t\t5\t0\t\t\t0\t\t\n"
                                       "3\t60\t2\ti\t\t\t5\t0\t\t\t0\t\t\n");
    std::set<std::string> taken;
    // The set is captured by reference, so assigning to it below changes what the next search
    // sees.
    const auto isTaken = [&](const SDBattleCard& card) { return taken.count(card.id) > 0; };
    EXPECT_EQ(SDBattleCard::FindGift(5, isTaken), nullptr) << "the first card needs more cups";
    // Both cards 1 and 2 are within reach at 30 cups, and the earliest one not taken wins.
    EXPECT_EQ(SDBattleCard::FindGift(30, isTaken)->id, "1");
    taken = {"1"};
    EXPECT_EQ(SDBattleCard::FindGift(30, isTaken)->id, "2");
    taken = {"1", "2"};
    EXPECT_EQ(SDBattleCard::FindGift(59, isTaken), nullptr) << "the next card is out of reach";
    taken = {"1", "2", "3"};
    EXPECT_EQ(SDBattleCard::FindGift(1000, isTaken), nullptr) << "past the last card";

    // References into the table are kept so that GetPrevious can be checked by address.
    const SDBattleCard& first = *SDBattleCard::GetData("1");
    const SDBattleCard& second = *SDBattleCard::GetData("2");
    EXPECT_EQ(SDBattleCard::GetPrevious(first), nullptr);
    EXPECT_EQ(SDBattleCard::GetPrevious(second), &first);
    EXPECT_FLOAT_EQ(SDBattleCard::GetFill(first, 5), 0.5f) << "the first card fills from 0 cups";
    // The fill is measured between the previous card's cups and this card's: (20 - 10) / (30 - 10)
    // = 0.5.
    EXPECT_FLOAT_EQ(SDBattleCard::GetFill(second, 20), 0.5f);
    EXPECT_FLOAT_EQ(SDBattleCard::GetFill(second, 30), 1.0f);
    // Three cups are below the previous card's 10, which would give -0.35, so the result is held
    // at 0.
    EXPECT_FLOAT_EQ(SDBattleCard::GetFill(second, 3), 0.0f);
}

TEST(TableSearch, ConstantsByKeyFromTheirLists) {
    // An empty cell becomes an empty list, so a key can exist without holding a value of a given
    // type.
    LoadSheet("SDConstant", "id\tstringValues\tintValues\tfloatValues\n"
                            "GoldSpeedUpTime\t\t\t0.5\n"
                            "InterstitialAdCnt\t\t30|3\t\n"
                            "BattleMusic\t\t\t\n"
                            "HomeMusic\thome_1|home_2\t\t\n");
    EXPECT_EQ(SDConstant::GetInt("InterstitialAdCnt", 0), 30);
    EXPECT_EQ(SDConstant::GetInt("InterstitialAdCnt", 1), 3);
    // An index past the end of the list gives no value, the same answer as for an unknown key.
    EXPECT_EQ(SDConstant::GetInt("InterstitialAdCnt", 2), std::nullopt);
    EXPECT_EQ(SDConstant::GetFloat("InterstitialAdCnt"), std::nullopt) << "other lists stay empty";
    EXPECT_EQ(SDConstant::GetInt("NoSuchKey"), std::nullopt);
    EXPECT_EQ(SDConstant::GetString("HomeMusic", 1), "home_2");
    EXPECT_EQ(SDConstant::GetStrings("HomeMusic").size(), 2u);
    // A key with an empty list and a key that does not exist look the same to the caller here.
    EXPECT_TRUE(SDConstant::GetStrings("BattleMusic").empty());
    EXPECT_TRUE(SDConstant::GetStrings("NoSuchKey").empty());
    // The stored 0.5 is in hours: 0.5 * 3600 = 1800 seconds, or 30 minutes.
    EXPECT_FLOAT_EQ(SDConstant::GoldSpeedUpSeconds(), 1800.0f);
    EXPECT_EQ(SDConstant::GoldSpeedUpMinutes(), 30);
}

TEST(TableSearch, UpgradeRowsByWeaponAndLevelAndPropertyValues) {
    LoadSheet("SDWeaponUpgrade",
              "id\tprice\trating\tproptyName\taddSpeed\tsingleAtkBulletCount\tatkInterval\t"
              "hitTime\thitForce\tdecay\tenergyPlus\tcontinueTime\n"
              "Spear_13\t100\t0\t0\t0.25\t2\t0.75\t0.5\t450\t0.8\t12\t9\n"
              "Spear_14\t0\t3\t5\t0\t1\t1\t1\t900\t1\t1\t1\n");
    // The weapon name and the level are joined with an underscore to form the id, here Spear_13,
    // and case counts.
    const SDWeaponUpgrade* top = SDWeaponUpgrade::GetData("Spear", 13);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->price, 100);
    EXPECT_EQ(SDWeaponUpgrade::GetData("Spear", 14)->hitForce, 900) << "a talent row";
    EXPECT_EQ(SDWeaponUpgrade::GetData("Spear", 12), nullptr);
    EXPECT_EQ(SDWeaponUpgrade::GetData("spear", 13), nullptr);
    // The property numbers follow the sheet's columns from addSpeed on, except that decay is
    // number 8, after energyPlus and continueTime. The values in the row all differ, so two
    // swapped properties would show. Numbers 0 and 9 name no property and give 0.
    const float expected[] = {0, 0.25f, 2, 0.75f, 0.5f, 450, 12, 9, 0.8f, 0};
    for (int property = 0; property <= 9; ++property) {
        EXPECT_FLOAT_EQ(SDWeaponUpgrade::GetPropertyValue(top, property), expected[property]) << property;
    }
    // A missing row counts as 0, so the result of GetData can be passed on without a null check.
    EXPECT_EQ(SDWeaponUpgrade::GetPropertyValue(nullptr, 5), 0.0f);
}

TEST(TableSearch, CompositeAndNumberedIds) {
    LoadSheet("SDMapItem",
              "id\ttype\tlevel\tdes\tactiveDelayTime\ttimeLength\tatkIncrease\tmoveSpeedIncrease\t"
              "addEnergy\ttranformRoleID\n"
              "Speed_1\t1\t1\t\t0\t5\t0\t1.2\t0\t\n"
              "Speed_2\t1\t2\t\t0\t8\t0\t1.5\t0\t\n");
    // The composite id is Speed_2. Level 3 has no row, and the lookup does not fall back to a
    // lower level.
    EXPECT_FLOAT_EQ(SDMapItem::GetData("Speed", 2)->moveSpeedIncrease, 1.5f);
    EXPECT_EQ(SDMapItem::GetData("Speed", 3), nullptr);
    LoadSheet("SDRank", "id\tcups\n1\t10\n2\t5\n3\t2\n");
    // The integer place is matched against the text id "1".
    EXPECT_EQ(SDRank::GetData(1)->cups, 10);
    EXPECT_EQ(SDRank::GetData(4), nullptr) << "a fourth place plays no cup animation";
}

TEST(TableSearch, DressesOfASlotInFileOrder) {
    LoadSheet("SDDress", "id\ttype\tbodyOffset\tgold\tprefabName\tname\ticon\n"
                         "capA\t1\t\t0\tp\tn\ti\n"
                         "skin\t0\t\t0\tp\tn\ti\n"
                         "capB\t1\t\t0\tp\tn\ti\n");
    // The row "skin" has another type and stands between the two caps, so the result must filter
    // rows and still keep their order.
    const std::vector<const SDDress*> heads = SDDress::GetByType(1);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0]->id, "capA");
    EXPECT_EQ(heads[1]->id, "capB");
    // A type without rows gives an empty list and no error.
    EXPECT_TRUE(SDDress::GetByType(4).empty());
}

} // namespace
} // namespace StaticData
