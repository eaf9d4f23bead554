#include "SoakCounts.h"

#include "tests/playthrough/PlaythroughFixture.h"


#include "engine/core/Time.h"

#include <algorithm>
#include <iostream>
#include <random>
#include <set>
#include <vector>

namespace Zor {
namespace {

constexpr int kShards = 4;

// Long sessions of play, each a shard with a seed of its own, so that together they play for hours
// while the shards run side by side. Every game is played as a player plays it: the keys steer the
// fighter at the nearest enemy and its hands shove until the rules end the fight; at home the player
// takes the result, strolls a little and walks off the island's edge into the next game.
class SoakTest : public PlaythroughFixture, public ::testing::WithParamInterface<int> {
protected:
    // Simulated play of one shard: the shards together play two hours.
    static constexpr double kSessionSeconds = 30 * 60;
    // A fight won, with no enemy left standing, or still going on after this long, is left by walking
    // off the arena: the rules end it with the fall of the user's fighter.
    static constexpr int kFightFrames = 60 * 90;
    static constexpr int kGameFrames = kFightFrames + 60 * 30;
    static constexpr int kStrollFrames = 60 * 3;
    static constexpr float kStrollRadius = 4;
    static constexpr size_t kTraceTail = 30;

    SoakTest() : stroll_(static_cast<uint32_t>(GetParam())) { seed = 3000 + static_cast<uint32_t>(GetParam()); }

    // A game away from home, from its start until the landing at home has reached the home screens.
    void PlayGameAndLandHome(int game) {
        fightFrames_ = 0;
        bool enemiesMet = false;
        const bool over = PlayUntil(
            [this, &enemiesMet] {
                const Role* enemy = ++fightFrames_ < kFightFrames ? NearestEnemy() : nullptr;
                enemiesMet = enemiesMet || enemy;
                if (enemy) {
                    SteerTowards(enemy);
                } else if (enemiesMet || fightFrames_ >= kFightFrames) {
                    SteerTowards(kBeyondTheEdge);
                } else {
                    ReleaseKeys();
                }
                return !Main::Instance || !Main::Instance->isStartGame || Started(GameType::Home);
            },
            kGameFrames);
        ReleaseKeys();
        ASSERT_TRUE(over) << "game " << game << " did not end, the fighter at " << Where() << Tail();
        LandAndTakeTheResult("game " + std::to_string(game) + Tail());
    }

    // A short stroll about where the fighter landed.
    void Stroll() {
        std::uniform_real_distribution<float> offset(-kStrollRadius, kStrollRadius);
        const glm::vec3 landed = Self()->rCurPosRoot->position();
        WalkTo(landed + glm::vec3(offset(stroll_), 0, offset(stroll_)), 0.5f, false, kStrollFrames);
    }

    // The last lines of the session's trace, to show where a failure happened.
    std::string Tail() const {
        std::string tail(1, '\n');
        for (size_t line = trace.size() > kTraceTail ? trace.size() - kTraceTail : 0; line < trace.size(); ++line) {
            tail.append(trace[line]).push_back('\n');
        }
        return tail;
    }

    // The game in [begin, end) with the highest count of the member, or the lowest when asked.
    static size_t Pick(const std::vector<SoakCounts>& games, size_t begin, size_t end, size_t SoakCounts::*member,
                       bool lowest = false) {
        size_t picked = begin;
        for (size_t game = begin; game < end; ++game) {
            const size_t count = games[game].*member;
            if (lowest ? count < games[picked].*member : count > games[picked].*member) {
                picked = game;
            }
        }
        return picked;
    }

    std::mt19937 stroll_;
    int fightFrames_ = 0;
};

TEST_P(SoakTest, GameAfterGameNothingPilesUp) {
    ASSERT_NE(Launch(), nullptr);
    ASSERT_TRUE(PlayUntil([] { return engine::GameObject::Find("UIPrivacy(Clone)") != nullptr; }));
    ASSERT_TRUE(TapAt("UIPrivacy(Clone)/Bg/Agree"));
    ASSERT_TRUE(PlayUntil([] { return Started(GameType::NormalFight); })) << "the first fight never started";
    std::vector<SoakCounts> atHome;
    std::set<uint32_t> bundlesMet;
    std::cout << "[soak] shard " << GetParam() << " seed " << seed << '\n' << SoakCounts::Header() << '\n';
    while (engine::Time::unscaledTime() < kSessionSeconds) {
        const int game = static_cast<int>(atHome.size()) + 1;
        ASSERT_NO_FATAL_FAILURE(PlayGameAndLandHome(game));
        Stroll();
        atHome.push_back(SoakCounts::Read(bundlesMet));
        std::cout << SoakCounts::Row(game, engine::Time::unscaledTime(), fightFrames_ * kFrame, atHome.back())
                  << std::endl;
        ASSERT_NO_FATAL_FAILURE(LeaveHome("after game " + std::to_string(game) + Tail()));
    }
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    ASSERT_GE(atHome.size(), 8u) << "too few games to tell a leak";
    // What the run keeps from game to game is full after the first two games: from then on none of it
    // may grow.
    for (auto member : {&SoakCounts::keptObjects, &SoakCounts::keptComponents, &SoakCounts::countdowns,
                        &SoakCounts::eventListeners, &SoakCounts::gameEndListeners}) {
        const SoakCounts& settled = atHome[Pick(atHome, 0, 2, member)];
        for (size_t game = 2; game < atHome.size(); ++game) {
            EXPECT_LE(atHome[game].*member, settled.*member)
                << SoakCounts::Name(member) << " grew by game " << game + 1 << atHome[game].RootsGrown(settled);
        }
    }
    // The home scene shows more as the player gets on, and what a reading finds on show or idle in
    // the pools depends on how the game went, so these counts vary from game to game; but a leak
    // lifts the floor under them, by one a game at the least. The floor of the session's last quarter
    // stays below that over the quarter before.
    const size_t quarter = atHome.size() / 4;
    const size_t lastQuarter = atHome.size() - quarter;
    for (auto member : {&SoakCounts::sceneObjects, &SoakCounts::sceneComponents, &SoakCounts::behaviours,
                        &SoakCounts::pools, &SoakCounts::idlePooled}) {
        const SoakCounts& before = atHome[Pick(atHome, lastQuarter - quarter, lastQuarter, member, true)];
        const SoakCounts& late = atHome[Pick(atHome, lastQuarter, atHome.size(), member, true)];
        EXPECT_LT(late.*member, before.*member + quarter)
            << SoakCounts::Name(member) << " still climbs by the session's end" << late.RootsGrown(before);
    }
    // The loaded bundles climb while the fights meet new arenas and weapons, within the bundles the
    // session has met, which level off; the release pass unloads what has gone unused for its time,
    // so by the session's end no more are loaded than at the most of its first quarter. Which
    // arenas and weapons the first few games meet depends on their course (the tutorial's fight,
    // fought to the edge once the user has landed, may be over in seconds); a bundle kept a game
    // would pass that mark by the session's end.
    const SoakCounts& last = atHome.back();
    EXPECT_LT(last.bundlesMet, atHome[lastQuarter].bundlesMet + quarter) << "new bundles are still met";
    EXPECT_LE(last.bundles, atHome[Pick(atHome, 0, quarter, &SoakCounts::bundles)].bundles)
        << "the loaded bundles were not released";
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakTest, ::testing::Range(0, kShards));

} // namespace
} // namespace Zor
