#include "tests/game/road/RoadFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/spawning/GameResMng.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// Launches of the shipped game after the tutorial's fight: each one starts at home, where the user's
// fighter falls through the coin column over the landing spot.
class HomeLaunchTest : public RoadFixture {
protected:
    static bool Landed() {
        const Main* main = Main::Instance.get();
        const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
        return self && !self->isLeafing;
    }
};

TEST_F(HomeLaunchTest, ThreeLaunchesWithNothingPlayedPayNothing) {
    Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EndGame();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    ASSERT_GE(FramesUntil(Landed), 0) << "the fighter never landed at home after the tutorial";
    Frames(60);
    const int gold = PlayerArchive::gold();

    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Restart();
        Boot();
        ASSERT_GE(UntilStarted(GameType::Home), 0) << "a launch past the tutorial starts at home";
        ASSERT_GE(FramesUntil(Landed), 0) << "the fighter never landed";
        EXPECT_GT(Main::Instance->gameResMng->eatCoinCount, 0) << "the fall took no coin of the column";
        Frames(120);
        EXPECT_EQ(PlayerArchive::gold(), gold) << "the coins of the fall are shown, not paid";
    }
}

} // namespace
} // namespace Zor
