#include "RoundFixture.h"
#include "tests/support/WindowedShot.h"

#include "game/rules/GRHomePlus.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace Zor {
namespace {

// Whole rounds drawn in a phone-shaped window, for the windowed check that runs these under Xvfb with
// VUROVIR_SCREENSHOT_DIR set and reads the pictures they save; without it the test is skipped.
class RoundScreenshot : public WindowedShot<RoundFixture> {
protected:
    void Shoot(const std::string& name) {
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }
};

TEST_F(RoundScreenshot, AnArenaBattleItsWinAndTheCoinRound) {
    Main* main = ToSecondFight();
    ASSERT_NE(main, nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    Frames(30);
    Shoot("arena-fight");

    ASSERT_NE(Self(), nullptr);
    ASSERT_GE(WinTheFight(), 0);
    Frames(60);
    Shoot("arena-win");

    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    GRHomePlus* home = Rules()->homePlus.get();
    ASSERT_NE(home, nullptr);
    home->StartToBonusCoin();
    ASSERT_GE(UntilStarted(GameType::BonusCoin), 0);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    Frames(6 * 60);
    Shoot("coin-round");
}

} // namespace
} // namespace Zor
