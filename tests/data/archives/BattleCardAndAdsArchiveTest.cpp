/*
 * Checks the battle card and ads archives by calling their static functions and comparing the
 * values in memory with the stored documents. Each test launches with Start(), prepares its state,
 * and then calls WatchSaves() where it matters whether the calls under test write the document.
 * Restart() stands for a new launch, so what is read after it has come back from storage. The
 * rules with several limits, the cup order and the interstitial gate, run from tables with one
 * launch per row.
 */
#include "ArchiveFixture.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/BattleCardArchive.h"
#include "data/archives/PlayerArchive.h"

namespace {

using namespace Zor;

using BattleCardArchiveTest = ArchiveTest;

// held is given first and won second; after is the cup expected once both are in. The table ranks
// StoneCup below SilverCup and SilverCup below GoldedCup.
struct CupCase {
    EAwardType held;
    EAwardType won;
    EAwardType after;
};

class CupTest : public ArchiveTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(CupTest, NeverLowersTheStatueHeld) {
    const CupCase cup = GetParam();
    Start();
    BattleCardArchive::GetCup(cup.held);
    // Watching starts after the first cup, so the save made for held cannot be mistaken for one
    // made for won.
    WatchSaves("BATTLECARD_INFO");
    BattleCardArchive::GetCup(cup.won);
    EXPECT_EQ(BattleCardArchive::cup(), cup.after);
    // A save is expected whenever the won cup is the one now held. That includes winning SilverCup
    // while holding SilverCup: the value stays the same, yet the document is written. StoneCup on
    // top of GoldedCup writes nothing.
    EXPECT_EQ(Saved("BATTLECARD_INFO"), cup.after == cup.won);
}

INSTANTIATE_TEST_SUITE_P(
    Statues, CupTest,
    ::testing::Values(CupCase{EAwardType::GoldedCup, EAwardType::StoneCup, EAwardType::GoldedCup},
                      CupCase{EAwardType::SilverCup, EAwardType::StoneCup, EAwardType::SilverCup},
                      CupCase{EAwardType::GoldedCup, EAwardType::SilverCup, EAwardType::GoldedCup},
                      CupCase{EAwardType::StoneCup, EAwardType::SilverCup, EAwardType::SilverCup},
                      CupCase{EAwardType::SilverCup, EAwardType::SilverCup, EAwardType::SilverCup},
                      CupCase{EAwardType::SilverCup, EAwardType::GoldedCup, EAwardType::GoldedCup}));

TEST_F(BattleCardArchiveTest, ScenesAndBuffsAreStoredOnce) {
    Start();
    BattleCardArchive::AddScene("Arena2");
    BattleCardArchive::AddBuff("Speed");
    WatchSaves("BATTLECARD_INFO");
    // These repeat the two calls made before the watch, so a save here would mean a duplicate was
    // stored again.
    BattleCardArchive::AddScene("Arena2");
    BattleCardArchive::AddBuff("Speed");
    EXPECT_FALSE(Saved("BATTLECARD_INFO"));
    EXPECT_TRUE(BattleCardArchive::HasBuff("Speed"));
    EXPECT_EQ(BattleCardArchive::sceneList(), (std::vector<std::string>{"Arena2"}));

    // A scene stored but missing from memory joins the list without a save.
    docs().battleCardDoc()->add_scenelist("Arena3");
    BattleCardArchive::AddScene("Arena3");
    EXPECT_EQ(BattleCardArchive::GetSceneList(), (std::vector<std::string>{"Arena2", "Arena3"}));
    EXPECT_FALSE(Saved("BATTLECARD_INFO"));
}

TEST_F(BattleCardArchiveTest, AwardsClaimedAndKeepsLastAcrossLaunches) {
    Start();
    // The flag picks one of two separate awards of the same card. Only the false one is claimed
    // below, so after the relaunch the true one must still be open.
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired("Card1", true));
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired("Card1", false));
    BattleCardArchive::AccquireAward("Card1", false);
    BattleCardArchive::GetCloset();
    BattleCardArchive::AddMagnet();
    BattleCardArchive::AddScene("Arena2");
    BattleCardArchive::GetCup(EAwardType::SilverCup);

    Restart();
    EXPECT_FALSE(BattleCardArchive::CheckAwardAccquired("Card1", true));
    EXPECT_TRUE(BattleCardArchive::CheckAwardAccquired("Card1", false));
    EXPECT_TRUE(BattleCardArchive::closet());
    EXPECT_TRUE(BattleCardArchive::magnet());
    EXPECT_EQ(BattleCardArchive::sceneList(), (std::vector<std::string>{"Arena2"}));
    EXPECT_EQ(BattleCardArchive::cup(), EAwardType::SilverCup);
}

using AdsArchiveTest = ArchiveTest;

// cups and rewarded are built up before the check, rank is passed to it, and play is the expected
// answer.
struct InterstitialCase {
    int cups;
    int rewarded;
    int rank;
    bool play;
};

class InterstitialTest : public ArchiveTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialTest, NeedsCupsFewRewardedAdsAndARankBelow4) {
    const InterstitialCase gate = GetParam();
    Start();
    PlayerArchive::AddCups(gate.cups);
    // AddRewardCnt() takes no amount, so the count is reached one call at a time.
    for (int i = 0; i < gate.rewarded; ++i) {
        AdsArchive::AddRewardCnt();
    }
    EXPECT_EQ(AdsArchive::CheckShouldPlayInterstitial(gate.rank), gate.play);
}

// The rows stand on both sides of each limit: 29 cups fail and 30 pass, 2 rewarded ads pass and 3
// fail, rank 3 passes and rank 4 fails.
INSTANTIATE_TEST_SUITE_P(Gate, InterstitialTest,
                         ::testing::Values(InterstitialCase{29, 0, 2, false},
                                           InterstitialCase{30, 2, 2, true},
                                           InterstitialCase{30, 3, 2, false},
                                           InterstitialCase{30, 0, 4, false},
                                           InterstitialCase{30, 0, 3, true}));

TEST_F(AdsArchiveTest, CountdownStopsAtZeroAndIsNotSaved) {
    Start();
    AdsArchive::AddDoubleCupsTime(0.5f);
    AdsArchive::AddDoubleDiaomdTime(5);
    WatchSaves("ADS_INFO");
    // One second is more than the 0.5 s left of double cups, which end at 0 and not at -0.5, while
    // the diamonds go from 5 to 4.
    AdsArchive::UpdateDt(1);
    EXPECT_EQ(AdsArchive::doubleCupsTime(), 0);
    EXPECT_EQ(AdsArchive::doubleDiamondTime(), 4);
    // The document in memory follows the countdown although nothing is written, so a later save
    // would carry the reduced times.
    EXPECT_EQ(docs().adsInfoDoc()->doublecuptime(), 0);
    EXPECT_EQ(docs().adsInfoDoc()->doublediamondtime(), 4);
    // A negative amount is held at zero too: 4 - 10 gives 0. The watch is still on, so this call
    // must not save either.
    AdsArchive::AddDoubleDiaomdTime(-10);
    EXPECT_EQ(AdsArchive::doubleDiamondTime(), 0);
    EXPECT_FALSE(Saved("ADS_INFO"));
}

TEST_F(AdsArchiveTest, RewardsAndCountsSurviveARestart) {
    Start();
    AdsArchive::AddDoubleCupsTime(600);
    AdsArchive::AddWeaponTryAds();
    AdsArchive::AddRewardCnt();
    Restart();
    EXPECT_EQ(AdsArchive::doubleCupsTime(), 600);
    EXPECT_EQ(AdsArchive::weaponTryAdsCnt(), 1);
    EXPECT_EQ(AdsArchive::rewardAdsCnt(), 1);
}

} // namespace
