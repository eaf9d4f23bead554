#include "SoakCounts.h"

#include "tests/game/road/RoadFixture.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace Zor {
namespace {

class SoakTest : public RoadFixture {
protected:
    // Games played, each an arena fight with the computer fighters' own play followed by a stay at
    // home; long enough that a per-game leak shows, short enough for the sanitizer build.
    static constexpr int kGames = 12;
    static constexpr int kFightFrames = 60 * 20;
    static constexpr int kHomeFrames = 60 * 5;

    // Runs the fight up to its length, or until the game itself has moved on, then ends it if it is
    // still running and lands home.
    static void PlayFightThenGoHome() {
        for (int i = 0; i < kFightFrames && Main::CurGameType() == GameType::NormalFight; ++i) {
            Step();
        }
        if (Main::CurGameType() == GameType::NormalFight) {
            EndGame();
        }
        ASSERT_GE(UntilStarted(GameType::Home), 0) << "no home after the fight";
    }
    static size_t Highest(const std::vector<SoakCounts>& games, size_t end, size_t SoakCounts::*member) {
        size_t highest = 0;
        for (size_t game = 0; game < end; ++game) {
            highest = std::max(highest, games[game].*member);
        }
        return highest;
    }
};

TEST_F(SoakTest, GameAfterGameNothingPilesUp) {
    Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "the first fight never started";
    std::vector<SoakCounts> atHome;
    for (int game = 0; game < kGames; ++game) {
        ASSERT_NO_FATAL_FAILURE(PlayFightThenGoHome());
        Frames(kHomeFrames);
        atHome.push_back(SoakCounts::Read());
        std::cout << "[soak] game " << game + 1 << " at home, " << engine::Time::unscaledTime()
                  << " s played:" << atHome.back() << '\n';
        EndGame();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "no fight after home " << game + 1;
    }
    // What the run keeps from game to game is full after the first two: from then on nothing of it
    // may grow.
    for (auto member : {&SoakCounts::keptObjects, &SoakCounts::keptComponents, &SoakCounts::countdowns,
                        &SoakCounts::eventListeners, &SoakCounts::gameEndListeners}) {
        const size_t settled = Highest(atHome, 2, member);
        for (size_t game = 2; game < atHome.size(); ++game) {
            EXPECT_LE(atHome[game].*member, settled) << "a kept count grew by game " << game + 1;
        }
    }
    // The home scene shows more as the player gets on and the fights meet new arenas and weapons, so
    // the scene's objects, the pools and the loaded bundles climb in steps; a leak of every game would
    // set a new high at the last one too.
    for (const SoakCounts::Field& field : SoakCounts::Fields()) {
        EXPECT_LE(atHome.back().*field.member, Highest(atHome, atHome.size() - 1, field.member))
            << field.name << " still climbs at the last game";
    }
}

} // namespace
} // namespace Zor
