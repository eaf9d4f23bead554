/*
 * Checks the player's balances, counters, settings and guide steps from launch to storage. A test
 * usually stores a prepared CommonItemDoc, launches so that PlayerArchive copes with missing
 * entries, changes values through the static functions, and compares memory with the files. The
 * guide tests also install the step table before the launch and use the backup file to prove that
 * a step is booked in a single save. Which counters exist in the stored document matters as much
 * as their values, since missing ones decide who is a new player and what is filled in.
 */
#include "ArchiveFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "game/Main.h"

#include "../../engine/core/LogCapture.h"

#include <limits>

namespace {

using namespace Zor;

// Builds a stored counter document holding just the keys given; a key left out is truly absent,
// which the launch treats differently from a key with value 0. A repeated key keeps its last
// value. Without a step the guide step is empty.
CommonItemDoc Counters(std::initializer_list<std::pair<const char*, int>> counters,
                       const std::string& step = "") {
    CommonItemDoc doc;
    for (const auto& [key, value] : counters) {
        (*doc.mutable_itemdic())[key] = value;
    }
    doc.set_guidestep(step);
    return doc;
}

using PlayerArchiveTest = ArchiveTest;

TEST_F(PlayerArchiveTest, FirstLaunchIsANewPlayerWithDefaultsSaved) {
    Start();
    EXPECT_EQ(PlayerArchive::guideStep(), "firstBattle");
    EXPECT_EQ(PlayerArchive::userName(), "Tavo");
    EXPECT_EQ(PlayerArchive::ballCnt(), 10);
    EXPECT_TRUE(PlayerArchive::musicSetting());
    EXPECT_TRUE(PlayerArchive::audioSetting());

    // The defaults must be in the files right after the launch, before any setter has run.
    const UserInfoDoc user = Stored<UserInfoDoc>(File("USER_INFO"));
    EXPECT_EQ(user.username(), "Tavo");
    EXPECT_TRUE(user.music());
    EXPECT_TRUE(user.audio());
    const CommonItemDoc common = Stored<CommonItemDoc>(File("COMMON_ITEM"));
    EXPECT_EQ(common.guidestep(), "firstBattle");
    EXPECT_EQ(common.itemdic().at("LeftBall"), 10);
    EXPECT_EQ(common.itemdic().at("Coin"), 0);
}

// Any one of the three currencies missing makes a new player, whatever the others hold.
TEST_F(PlayerArchiveTest, MissingCoinCounterMakesANewPlayerKeepingTheOtherBalances) {
    // Coin is the absent key. The stored step buyWeapon is given up for firstBattle, but Diamond
    // and Cup keep their 7 and 40.
    StoreReturningPlayer(Counters({{"Diamond", 7}, {"Cup", 40}}, "buyWeapon"));
    Start();
    EXPECT_EQ(PlayerArchive::gold(), 0);
    EXPECT_EQ(PlayerArchive::diamond(), 7);
    EXPECT_EQ(PlayerArchive::cups(), 40);
    EXPECT_EQ(PlayerArchive::guideStep(), "firstBattle");
    // Music is off for the stored returning player, as the next test shows, so true here comes
    // from the new-player defaults.
    EXPECT_TRUE(Stored<UserInfoDoc>(File("USER_INFO")).music());
}

TEST_F(PlayerArchiveTest, ReturningPlayerKeepsStepSettingsAndName) {
    // All three currencies are present, so this player is not new. LeftBall is present with value
    // 0 and must stay 0: the default of 10 is for a missing counter, not for an empty one.
    CommonItemDoc common =
        Counters({{"Coin", 5}, {"Diamond", 7}, {"Cup", 40}, {"BallScore", 2}, {"LeftBall", 0}}, "buyWeapon");
    common.set_battlecnt(9);
    StoreReturningPlayer(common);
    Start();
    EXPECT_EQ(PlayerArchive::guideStep(), "buyWeapon");
    EXPECT_EQ(PlayerArchive::battleCnt(), 9);
    EXPECT_EQ(PlayerArchive::ballCnt(), 0);
    EXPECT_TRUE(log_.Contains("info: ball cnt 0"));
    EXPECT_EQ(PlayerArchive::userName(), "Ana");
    EXPECT_FALSE(PlayerArchive::musicSetting());
}

TEST_F(PlayerArchiveTest, MissingBallCountersAreAddedAndSaved) {
    // The currencies make this a returning player, while both ball counters are absent and have to
    // be filled in: 10 balls left and a score of 0.
    StoreReturningPlayer(Counters({{"Coin", 5}, {"Diamond", 7}, {"Cup", 40}}, "buyWeapon"));
    Start();
    EXPECT_EQ(PlayerArchive::ballCnt(), 10);
    const CommonItemDoc stored = Stored<CommonItemDoc>(File("COMMON_ITEM"));
    EXPECT_EQ(stored.itemdic().at("LeftBall"), 10);
    EXPECT_EQ(stored.itemdic().at("BallScore"), 0);
}

// Balances and counters of a damaged save near the ends of an int stop there instead of wrapping
// round, in memory and stored alike.
TEST_F(PlayerArchiveTest, CountersStopAtTheEndsOfAnInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Each value is close enough to its end for one call to cross it: kMax - 5 plus 10 would be 5
    // too high, kMin + 1 minus 10 would be 9 too low, and the others already stand on the end.
    CommonItemDoc common = Counters(
        {{"Coin", kMax - 5}, {"Diamond", kMin + 1}, {"Cup", kMax}, {"BallScore", kMax}, {"LeftBall", kMin}},
        "buyWeapon");
    common.set_battlecnt(kMax);
    StoreReturningPlayer(common);
    Start();
    PlayerArchive::AddGold(10);
    PlayerArchive::CostDiamond(10);
    PlayerArchive::AddCups(1);
    PlayerArchive::AddScore();
    PlayerArchive::CostBall();
    PlayerArchive::AddBattleCnt();
    // The first call brings the bonus cups to kMax and the second would wrap. They are kept in the
    // user document, not among the counters, and so are read from USER_INFO below.
    PlayerArchive::AddBonusCoinCups(kMax);
    PlayerArchive::AddBonusCoinCups(1);

    EXPECT_EQ(PlayerArchive::gold(), kMax);
    EXPECT_EQ(PlayerArchive::diamond(), kMin);
    EXPECT_EQ(PlayerArchive::cups(), kMax);
    EXPECT_EQ(PlayerArchive::ballScore(), kMax);
    EXPECT_EQ(PlayerArchive::ballCnt(), kMin);
    EXPECT_EQ(PlayerArchive::battleCnt(), kMax);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), kMax);
    const CommonItemDoc stored = Stored<CommonItemDoc>(File("COMMON_ITEM"));
    EXPECT_EQ(stored.itemdic().at("Coin"), kMax);
    EXPECT_EQ(stored.itemdic().at("Diamond"), kMin);
    EXPECT_EQ(stored.itemdic().at("Cup"), kMax);
    EXPECT_EQ(stored.itemdic().at("BallScore"), kMax);
    EXPECT_EQ(stored.itemdic().at("LeftBall"), kMin);
    EXPECT_EQ(stored.battlecnt(), kMax);
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).tobattlecoincups(), kMax);

    // Spending the most negative amount is earning its size, which no int holds either.
    PlayerArchive::CostGold(kMin);
    // The negative of kMin is 2147483648, one above kMax, so a cost cannot simply be negated
    // within an int. Diamonds already stand at kMin, and adding kMin must leave them there.
    PlayerArchive::AddDiamonds(kMin);
    EXPECT_EQ(PlayerArchive::gold(), kMax);
    EXPECT_EQ(PlayerArchive::diamond(), kMin);
    EXPECT_EQ(Stored<CommonItemDoc>(File("COMMON_ITEM")).itemdic().at("Coin"), kMax);
}

TEST_F(PlayerArchiveTest, ChangesReachMemoryAndTheStoredDocumentAlike) {
    StoreReturningPlayer(Counters({{"Coin", 30}, {"Diamond", 10}, {"Cup", 0}}, "buyWeapon"));
    Start();
    // Spending is not limited by the balance: 30 - 50 leaves -20, which is stored and loaded like
    // any other amount.
    PlayerArchive::CostGold(50);
    PlayerArchive::CostDiamond(4);
    PlayerArchive::AddCups(3);
    // No ball counters were stored, so the launch filled in 10 and 0; one ball spent and one point
    // scored give 9 and 1.
    PlayerArchive::CostBall();
    PlayerArchive::AddScore();
    PlayerArchive::AddBattleCnt();
    PlayerArchive::SetUserName("Bo");
    PlayerArchive::SaveMusic(true);
    PlayerArchive::SetBigTuiTui("BigPusher");
    PlayerArchive::AgreePrivacy();
    PlayerArchive::SaveCollectTime();
    EXPECT_EQ(PlayerArchive::gold(), -20);
    // The time is kept in its binary form, so it can be compared exactly here and again after the
    // relaunch.
    EXPECT_EQ(PlayerArchive::lastCollectTime(), kNow.ToBinary());

    Restart();
    EXPECT_EQ(PlayerArchive::gold(), -20);
    EXPECT_EQ(PlayerArchive::diamond(), 6);
    EXPECT_EQ(PlayerArchive::cups(), 3);
    EXPECT_EQ(PlayerArchive::ballCnt(), 9);
    EXPECT_EQ(PlayerArchive::ballScore(), 1);
    EXPECT_EQ(PlayerArchive::battleCnt(), 1);
    EXPECT_EQ(PlayerArchive::userName(), "Bo");
    EXPECT_TRUE(PlayerArchive::musicSetting());
    EXPECT_EQ(PlayerArchive::bigTuiTui(), "BigPusher");
    EXPECT_TRUE(PlayerArchive::privacy());
    EXPECT_EQ(PlayerArchive::lastCollectTime(), kNow.ToBinary());
}

TEST_F(PlayerArchiveTest, FinishGuidePaysTheRewardAndMovesOnInOneSave) {
    // The row leads from firstBattle to secondBattle and pays 100 gold and 5 diamonds. It is
    // installed before the launch.
    InstallRows<StaticData::SDGuide>({Guide("firstBattle", "secondBattle", 100, 5, true)});
    StoreReturningPlayer(Counters({{"Coin", 1}, {"Diamond", 2}, {"Cup", 0}}, "firstBattle"));
    Start();
    WatchSaves("COMMON_ITEM");

    // The player's current step is the one finished: 1 + 100 gold and 2 + 5 diamonds, and the step
    // moves on to secondBattle.
    PlayerArchive::FinishGuide("");
    EXPECT_EQ(PlayerArchive::guideStep(), "secondBattle");
    EXPECT_EQ(PlayerArchive::gold(), 101);
    EXPECT_EQ(PlayerArchive::diamond(), 7);
    // Saves in between would have left a half-paid step as the backup.
    const CommonItemDoc before = Stored<CommonItemDoc>(Backup("COMMON_ITEM"));
    // The backup holds the document as it was before the last save. Finding the old step with both
    // old balances there shows that the step, the gold and the diamonds were written together.
    EXPECT_EQ(before.guidestep(), "firstBattle");
    EXPECT_EQ(before.itemdic().at("Coin"), 1);
    EXPECT_EQ(before.itemdic().at("Diamond"), 2);
    const CommonItemDoc stored = Stored<CommonItemDoc>(File("COMMON_ITEM"));
    EXPECT_EQ(stored.guidestep(), "secondBattle");
    EXPECT_EQ(stored.itemdic().at("Coin"), 101);
    EXPECT_EQ(stored.itemdic().at("Diamond"), 7);
}

TEST_F(PlayerArchiveTest, ABattleStepFinishedWithoutThePlayerDocumentsIsAnErrorAndBooksNothing) {
    InstallRows<StaticData::SDGuide>({Guide("firstBattle", "secondBattle", 100, 5, true)});
    StoreReturningPlayer(Counters({{"Coin", 1}, {"Diamond", 2}, {"Cup", 0}}, "firstBattle"));
    Start();
    // The pointer is set aside, not destroyed, and put back before the checks, so that everything
    // after the one call under test finds the documents again.
    Zor::DocMgr* documents = Zor::Main::Instance->docMgr;
    Zor::Main::Instance->docMgr = nullptr;
    LogCapture log;
    PlayerArchive::FinishGuideBattle();
    Zor::Main::Instance->docMgr = documents;
    EXPECT_TRUE(log.Contains("no player documents"));
    // The step and its reward go together: with no document to store them in, neither may change
    // in memory.
    EXPECT_EQ(PlayerArchive::guideStep(), "firstBattle");
    EXPECT_EQ(PlayerArchive::gold(), 1);
}

TEST_F(PlayerArchiveTest, GuideStepsWithoutARowOrFinishedChangeNothing) {
    // Three different reasons to do nothing: noSuchStep has no row, finish has a row with a reward
    // but is the end of the guide, and closet has a next step but carries false as its last
    // argument, so a finished battle does not complete it.
    InstallRows<StaticData::SDGuide>(
        {Guide("finish", "", 100, 5, true), Guide("closet", "finish", 1, 1, false)});
    for (const char* step : {"noSuchStep", "finish", "closet"}) {
        StoreReturningPlayer(Counters({{"Coin", 1}, {"Diamond", 2}, {"Cup", 0}}, step));
        Restart();
        // The watch is renewed in each round, after the launch, so neither the prepared document
        // nor the launch counts as a save.
        WatchSaves("COMMON_ITEM");
        PlayerArchive::FinishGuideBattle();
        EXPECT_EQ(PlayerArchive::guideStep(), step);
        EXPECT_EQ(PlayerArchive::gold(), 1) << step;
        EXPECT_FALSE(Saved("COMMON_ITEM")) << step;
    }
    // The last round left the player on closet. FinishGuide() completes the step that
    // FinishGuideBattle() had to leave alone.
    PlayerArchive::FinishGuide("");
    EXPECT_EQ(PlayerArchive::guideStep(), "finish");
}

TEST_F(PlayerArchiveTest, GuideChecksByStepName) {
    StoreReturningPlayer(Counters({{"Coin", 1}, {"Diamond", 2}, {"Cup", 0}}, "upgradeWeapon"));
    Start();
    // One stored step answers all three checks: only the check for that step is true, and the
    // guide is not finished.
    EXPECT_TRUE(PlayerArchive::IsGuideUpgradeWeapon());
    EXPECT_FALSE(PlayerArchive::IsGuideStepCollectDiamond());
    EXPECT_FALSE(PlayerArchive::CheckGuideFinish());
}

TEST_F(PlayerArchiveTest, BonusCoinCupsAddUpAndReset) {
    StoreReturningPlayer(Counters({{"Coin", 1}, {"Diamond", 2}, {"Cup", 0}}, "finish"));
    Start();
    PlayerArchive::AddBonusCoinCups(5);
    PlayerArchive::AddBonusCoinCups(4);
    // The amounts add up, 5 + 4 = 9, and are in the file without a relaunch. The reset has to
    // reach the file as well, or the next launch would bring the 9 back.
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).tobattlecoincups(), 9);
    PlayerArchive::ResetBonusCoinCups();
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 0);
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).tobattlecoincups(), 0);
}

} // namespace
