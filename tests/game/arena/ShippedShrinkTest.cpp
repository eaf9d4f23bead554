#include "tests/game/rounds/RoundFixture.h"

#include "game/arena/ShrinkCircleHandler.h"
#include "game/debug/GM.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Zor {
namespace {

constexpr const char* kRoundArena = "01 - Worlds 1";
// The round arena's radius, and the radii its two stages shrink it to.
constexpr float kArenaRadius = 14;
constexpr float kStageRadii[] = {10.5f, 7.5f};
// Frames a stage may take: its wait, its ring and a little more.
constexpr int kStageFrames = 60 * 45;
// A fighter whose root lies this far past the circle is judged off the arena.
constexpr float kOutsideOffset = 1;
// Time after the last stage for those left outside to fall and be judged.
constexpr int kFallFrames = 60 * 3;

class ShippedShrinkTest : public RoundFixture {
protected:
    static const MapManager& Map() { return *MainObject()->mapMng; }
    static const engine::GameObject* Ring() { return Map().shrinkTips.get(); }
    static glm::vec3 FloorScale() { return Spawning()->groundCollider->transform()->localScale(); }

    // While the ring shows, the user's fighter walks to the middle of the coming circle, as a player
    // who sees it does; otherwise it stands.
    static void WalkIntoTheRing() {
        const ShrinkCircleHandler* handler = Map().shrinkHandler.get();
        if (!handler || !handler->shrinking()) {
            HoldKeys(0, 0);
            return;
        }
        const glm::vec3 way = handler->targetCenterPoint() - RootOf(*Self());
        HoldKeys(std::abs(way.x) < 0.5f ? 0 : way.x, std::abs(way.z) < 0.5f ? 0 : way.z);
    }
};

// The tutorial's fight on the round arena, set up as the shipped start scene sets it; its computer
// fighters never move from where they land, so only the circle can take them off, and the user walks
// into each ring.
TEST_F(ShippedShrinkTest, TheRoundArenasCircleShrinksTwiceInAFightAndTakesOffWhoeverStandsOutsideIt) {
    Main* main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    main->gm->aiClose = true;
    main->gm->notUseLitAnimal = true;
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_EQ(engine::SceneManager::GetActiveSceneName(), kRoundArena);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    ASSERT_NE(Ring(), nullptr) << "the shipped arena shows the coming circle";
    EXPECT_FALSE(Ring()->activeSelf());
    ASSERT_FLOAT_EQ(Map().radius, kArenaRadius);
    const glm::vec3 floorScale = FloorScale();
    const std::vector<engine::Ref<Role>> fighters = Spawning()->mainRoles;

    for (const float stageRadius : kStageRadii) {
        SCOPED_TRACE("the stage to radius " + std::to_string(stageRadius));
        const float before = Map().radius;
        ASSERT_GE(
            FramesUntil([] { return Ring()->activeSelf(); }, kStageFrames, [](int) { WalkIntoTheRing(); }), 0)
            << "the ring of the coming circle never showed";
        ASSERT_GE(FramesUntil([before] { return Map().radius < before; }, kStageFrames,
                              [](int) { WalkIntoTheRing(); }),
                  0)
            << "the arena never took the coming circle";
        EXPECT_FLOAT_EQ(Map().radius, stageRadius);
        EXPECT_FALSE(Ring()->activeSelf());
        const float ratio = stageRadius / kArenaRadius;
        EXPECT_NEAR(FloorScale().x, floorScale.x * ratio, 1e-3f) << "the floor shrinks with the circle";
        EXPECT_NEAR(FloorScale().y, floorScale.y * ratio, 1e-3f);
    }
    // Those the last circle left outside, as the rules judge a fighter off the arena.
    std::vector<int> leftOutside;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const Role* role = fighters[i].get();
        if (role && InPlay(*role) && Map().IsPointOutside(RootOf(*role), kOutsideOffset)) {
            leftOutside.push_back(static_cast<int>(i));
        }
    }
    ASSERT_FALSE(leftOutside.empty())
        << "the rivals stand where they landed, and some of them outside the last circle";
    HoldKeys(0, 0);
    FramesUntil([] { return false; }, kFallFrames);
    for (const int i : leftOutside) {
        const Role* role = fighters[static_cast<std::size_t>(i)].get();
        EXPECT_TRUE(!role || !InPlay(*role))
            << "fighter " << i << " stood outside the last circle and is still in play";
    }
    ASSERT_NE(Self(), nullptr);
    EXPECT_TRUE(InPlay(*Self())) << "the user walked into each ring";
}

} // namespace
} // namespace Zor
