#include "RoundFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/static/SDGameRule.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"

#include "tests/support/KnockOff.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Zor {
namespace {

// Frames a rooster's drop-in from its rebirth height may take at the most.
constexpr int kDropFrames = 60 * 20;
// Rebirths watched per rooster and fight.
constexpr int kRebirths = 2;

// How one reborn rooster's drop-in ended.
struct Drop {
    bool landed = false;
    glm::vec3 at{NAN};
};

// Roosters thrown off in a fight after the tutorial, with the fight's AI thinking as in play: each one
// is reborn above the arena and drops in again.
class RebornRoosterTest : public RoundFixture,
                          public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    // A fight on the scene, after the tutorial's; false, with a failure, when it did not start there.
    static bool FightOn(const std::string& scene) {
        if (!ToSecondFight([&scene] { BattleCardArchive::AddScene(scene); })) {
            return false;
        }
        if (MainObject()->curGameConfig->targetSceneName != scene) {
            ADD_FAILURE() << "the fight loaded " << MainObject()->curGameConfig->targetSceneName;
            return false;
        }
        return true;
    }
    static bool AnimalsLanded() {
        const GameResMng* spawning = Spawning();
        for (const engine::Ref<Role>& rooster : spawning->litAnimals) {
            if (rooster && rooster->isLeafing) {
                return false;
            }
        }
        return AllLanded();
    }
    static bool FightGoesOn() {
        return !MainObject()->loadingScene && Main::CurGameType() == GameType::NormalFight;
    }
    // The user's hit throws the rooster and it drops below the death height, as a rooster knocked off
    // the rim does; then its rebirth's drop-in is watched to its end. Nothing when the fight ended.
    static std::optional<Drop> Rebirth(const engine::Ref<Role>& rooster) {
        // A rooster the fight itself threw off meanwhile lands first.
        FramesUntil([&rooster] { return !rooster || !FightGoesOn() || !rooster->isLeafing; }, kDropFrames);
        if (!rooster || !FightGoesOn()) {
            return std::nullopt;
        }
        tests::KnockOff(*rooster, Self(), ArenaCentre());
        // Its reaction to the hit runs out as it flies; then it falls below the death height, unless
        // the hit threw it off by itself.
        FramesUntil(
            [&rooster] { return !rooster || !FightGoesOn() || !rooster->BeHit() || rooster->isLeafing; },
            kDropFrames);
        if (rooster && FightGoesOn() && !rooster->isLeafing) {
            rooster->apr->SetPosition(ArenaCentre() +
                                      glm::vec3(30, Rules()->sdGameRule->deathYoffset - 1, 0));
            FramesUntil([&rooster] { return !rooster || !FightGoesOn() || rooster->isLeafing; }, 60);
        }
        if (!rooster || !FightGoesOn()) {
            return std::nullopt;
        }
        const float deathHeight = Rules()->sdGameRule->deathYoffset;
        const MapManager* map = MainObject()->mapMng.get();
        Drop drop;
        bool fell = false;
        FramesUntil(
            [&rooster] { return !rooster || !FightGoesOn() || !rooster->isLeafing; }, kDropFrames,
            [&rooster, &fell, deathHeight](int) { fell = fell || RootOf(*rooster).y < deathHeight + 1; });
        if (!rooster || !FightGoesOn()) {
            return std::nullopt;
        }
        drop.at = RootOf(*rooster);
        drop.landed = !fell && !rooster->isLeafing && !map->IsPointOutside(drop.at, 0);
        return drop;
    }
};

TEST_P(RebornRoosterTest, AThrownOffRoosterIsRebornOntoTheArena) {
    const std::string scene = std::get<0>(GetParam());
    const auto seed = static_cast<uint32_t>(std::get<1>(GetParam()));
    engine::Random::InitState(seed);
    ASSERT_TRUE(FightOn(scene));
    ASSERT_GE(FramesUntil(AnimalsLanded, kRoundFrames), 0);
    ASSERT_FALSE(Spawning()->litAnimals.empty()) << "roosters come to the fight";
    // The roosters' target stands in the arena's middle, far from the rim their pecks push it toward,
    // so that the fight goes on through the rebirths.
    Self()->apr->SetPosition(ArenaCentre() + glm::vec3(0, 2, 0));
    std::vector<Drop> drops;
    for (int round = 0; round < kRebirths; ++round) {
        const std::vector<engine::Ref<Role>> roosters = Spawning()->litAnimals;
        for (const engine::Ref<Role>& rooster : roosters) {
            if (std::optional<Drop> drop = Rebirth(rooster)) {
                drops.push_back(*drop);
            }
        }
    }
    FramesUntil([] { return !MainObject()->loadingScene; }, kRoundFrames);
    ASSERT_FALSE(drops.empty()) << "the fight ended before a rebirth";
    int missed = 0;
    for (const Drop& drop : drops) {
        if (!drop.landed) {
            ++missed;
            ADD_FAILURE() << "a reborn rooster missed the arena, at (" << drop.at.x << ", " << drop.at.y
                          << ", " << drop.at.z << ")";
        }
    }
    EXPECT_EQ(missed, 0) << "of " << drops.size() << " rebirths";
}

INSTANTIATE_TEST_SUITE_P(ShippedArenas, RebornRoosterTest,
                         ::testing::Combine(::testing::Values("01 - Worlds 1", "02 - Worlds 2"),
                                            ::testing::Values(1, 2, 3, 4, 5, 7, 8, 9)));

} // namespace
} // namespace Zor
