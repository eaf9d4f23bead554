#include "tests/game/rounds/RoundFixture.h"

#include "fighters/role/GodHand.h"

#include "engine/core/Time.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace Zor {
namespace {

// Simulated seconds of the tutorial's fight watched for each seed, from its fighters' landing.
constexpr float kWatchSeconds = 30;
// A character that falls off within this many seconds of a bounce, with no hit taken in between, may
// have been thrown off by the bounce.
constexpr float kBounceAftermath = 3;
// A root this far below the arena's floor has gone over the edge.
constexpr float kFallenHeight = -3;
// A root below the floor's height at the push was already going over the edge.
constexpr float kFloorHeight = 0;
// A fall counts as the bounce's when the character went over at least this far along the push. A
// character the push did not carry (one lying half over the rim, or walking off against the push)
// fell of itself: roosters wander off the edge and come back.
constexpr float kCarriedByThePush = 1;
// Of every ten bounces, at most one carries its character over: the old push threw nine in twelve off.
constexpr int kBouncesPerAllowedLoss = 10;
constexpr int kSeeds = 20;

// One push of a rescue hand and what became of its character.
struct Bounce {
    engine::Ref<Role> role;
    float time = 0;
    glm::vec3 from{0};
    glm::vec3 dir{0};
    bool done = false;
    bool lost = false;
};

class TutorialBounceTest : public RoundFixture {
protected:
    // Notes each hand's push the first frame it has landed, on a character still on the floor.
    static void NotePushes(std::vector<engine::Ref<GodHand>>& seen, std::vector<Bounce>& bounces) {
        for (engine::GameObject* object : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            GodHand* hand = object->GetComponent<GodHand>();
            if (!hand || hand->type != GodHandType::addFroce || hand->state != GodHand::State::loose ||
                std::find(seen.begin(), seen.end(), hand) != seen.end()) {
                continue;
            }
            seen.emplace_back(hand);
            const Role* role = hand->targetRole();
            if (role && RootOf(*role).y > kFloorHeight) {
                bounces.push_back({hand->targetRole(), Now(), RootOf(*role), hand->randomDir});
            }
        }
    }
    // A bounced character that went over the edge along its push before anything else touched it.
    static void NoteLosses(std::vector<Bounce>& bounces) {
        for (Bounce& bounce : bounces) {
            if (bounce.done) {
                continue;
            }
            const Role* role = bounce.role.get();
            if (Now() - bounce.time > kBounceAftermath || (role && role->lastBeHitTime > bounce.time)) {
                bounce.done = true;
                continue;
            }
            if (!role || role->IsDead || role->IsOutside || RootOf(*role).y < kFallenHeight) {
                bounce.done = true;
                bounce.lost = !role || CarriedAlong(bounce, RootOf(*role)) >= kCarriedByThePush;
            }
        }
    }
    static float CarriedAlong(const Bounce& bounce, const glm::vec3& at) {
        const glm::vec3 moved = at - bounce.from;
        return glm::dot(glm::vec3(moved.x, 0, moved.z), bounce.dir);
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
// bounced back into play, hardly ever off the arena.
TEST_F(TutorialBounceTest, TheTutorialsFightBouncesItsCharactersBackIntoPlay) {
    int pushes = 0;
    int lost = 0;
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
                ++lost;
                losses << " seed " << seed << " at " << bounce.time << " s;";
            }
        }
    }
    EXPECT_LE(lost * kBouncesPerAllowedLoss, pushes)
        << "characters bounced off the arena:" << losses.str() << " (" << pushes << " bounces in all)";
    EXPECT_GT(pushes, 0) << "the fights had characters to rescue";
}

} // namespace
} // namespace Zor
