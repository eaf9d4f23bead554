#include "tests/game/rounds/RoundFixture.h"

#include "fighters/role/GodHand.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Zor {
namespace {

// Simulated seconds of the tutorial's fight watched for each seed, from its fighters' landing.
constexpr float kWatchSeconds = 30;
// A character that falls off within this many seconds of a bounce, with no hit taken in between, was
// thrown off by the bounce.
constexpr float kBounceAftermath = 3;
// A root this far below the arena's floor has gone over the edge.
constexpr float kFallenHeight = -3;
constexpr int kSeeds = 20;

// One push of a rescue hand and what became of its character.
struct Bounce {
    engine::Ref<Role> role;
    float time = 0;
    bool lost = false;
};

class TutorialBounceTest : public RoundFixture {
protected:
    // Notes each hand's push the first frame it has landed.
    static void NotePushes(std::vector<engine::Ref<GodHand>>& seen, std::vector<Bounce>& bounces) {
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            GodHand* hand = object->GetComponent<GodHand>();
            if (!hand || hand->type != GodHandType::addFroce || hand->state != GodHand::State::loose ||
                std::find(seen.begin(), seen.end(), hand) != seen.end()) {
                continue;
            }
            seen.emplace_back(hand);
            bounces.push_back({hand->targetRole(), Now()});
        }
    }
    // A bounced character that left the arena before anything else touched it.
    static void NoteLosses(std::vector<Bounce>& bounces) {
        for (Bounce& bounce : bounces) {
            if (bounce.lost || Now() - bounce.time > kBounceAftermath) {
                continue;
            }
            const Role* role = bounce.role.get();
            if (role && role->lastBeHitTime > bounce.time) {
                continue;
            }
            bounce.lost = !role || role->IsDead || role->IsOutside || RootOf(*role).y < kFallenHeight;
        }
    }
    static float Now() { return static_cast<float>(engine::Time::time()); }
    // The arena battle is on in its scene (not ended, not loading the next).
    static bool InBattle() {
        const Main* main = MainObject();
        return main && main->isStartGame && !main->loadingScene &&
               Main::CurGameType() == GameType::NormalFight;
    }
};

// From a fresh data folder, the tutorial's fight: characters stuck at its edge or on its walls are
// bounced back into play, never off the arena.
TEST_F(TutorialBounceTest, NoCharacterOfTheTutorialsFightIsBouncedOffTheArena) {
    int pushes = 0;
    std::ostringstream losses;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        Reinstall(static_cast<uint32_t>(seed));
        Boot();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0)
            << "seed " << seed << ": the tutorial's fight did not start";
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0)
            << "seed " << seed << ": its fighters did not land";
        std::vector<engine::Ref<GodHand>> seen;
        std::vector<Bounce> bounces;
        FramesUntil([] { return !InBattle(); }, static_cast<int>(kWatchSeconds * 60),
                    [&](int) {
                        NotePushes(seen, bounces);
                        NoteLosses(bounces);
                    });
        // A fight that ended in the watch loads home: the load ends before the next install.
        FramesUntil([] { return !MainObject()->loadingScene; }, kRoundFrames);
        pushes += static_cast<int>(bounces.size());
        for (const Bounce& bounce : bounces) {
            if (bounce.lost) {
                losses << " seed " << seed << " at " << bounce.time << " s;";
            }
        }
    }
    EXPECT_TRUE(losses.str().empty())
        << "characters bounced off the arena:" << losses.str() << " (" << pushes << " bounces in all)";
    EXPECT_GT(pushes, 0) << "the fights had characters to rescue";
}

} // namespace
} // namespace Zor
