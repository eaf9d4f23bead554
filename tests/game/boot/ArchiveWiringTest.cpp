/*
 * Checks on a booted main object that the player records and the game configurations act on each
 * other: a configured interval caps a saved meter, and a saved unlock extends a configuration's
 * scene list.
 */
#include "BootFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/PlayerArchive.h"
#include "game/GameConfig.h"
#include "game/config/GameConfigDatabase.h"

#include <algorithm>

namespace Zor {
namespace {

// The player records reach the game configurations of the booted main object.
class ArchiveWiringTest : public BootFixture {
protected:
    void SetUp() override {
        BootFixture::SetUp();
        main = BuildLaunch();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->gameCfgDB, nullptr);
    }
};

TEST_F(ArchiveWiringTest, TheCoinRoundMeterStopsAtTheConfiguredInterval) {
    const int interval = main->gameCfgDB->toBattleCoinCupsInterval;
    ASSERT_GT(interval, 1);
    PlayerArchive::AddBonusCoinCups(interval - 1);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), interval - 1);
    // The meter is one short of the interval here, so adding 5 overshoots: with an interval of 3
    // it goes from 2 to 3, not 7.
    PlayerArchive::AddBonusCoinCups(5);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), interval);
}

TEST_F(ArchiveWiringTest, AnArenaUnlockedByABattleCardJoinsTheArenaBattlesAndIsLoadedNext) {
    // Fetched before the unlock, so the new arena must appear in this same configuration object.
    const GameConfig* fight = main->gameCfgDB->GetGameConfig(GameType::NormalFight);
    ASSERT_NE(fight, nullptr);
    const std::string arena = "UnlockedArena";
    BattleCardArchive::AddScene(arena);
    EXPECT_NE(std::find(fight->sceneNames.begin(), fight->sceneNames.end(), arena), fight->sceneNames.end());
    EXPECT_EQ(main->gameCfgDB->mustLoadScene(), arena);
}

} // namespace
} // namespace Zor
