/*
 * Checks how a computer character perceives the loaded arena: which points are walkable, who is in
 * view, who is nearest or worth attacking, which ways lead off an edge and what blocks a sweep.
 * The fixture loads the scene, empties the list of living characters and adds one observer. Tests
 * then add rivals through the same helper, so the list holds just the characters a test made.
 * Expected distances are worked out from an observer at the origin, while edge cases are measured
 * from the map's own centre and radius.
 */
#include "tests/ai/AIFixture.h"

#include "ai/utility/NewAIUtility.h"
#include "game/spawning/GameResMng.h"

#include "engine/navigation/NavMeshHit.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <limits>

namespace Zor {
namespace {

class ArenaPerceptionTest : public AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // the scene and gameResMng unchecked.
        ASSERT_TRUE(Load("01 - Worlds 1"));
        main = MakeMain();
        main->gameResMng = OnSceneCfg<GameResMng>();
        ASSERT_TRUE(main->gameResMng);
        // Leftover entries would change the exact counts expected below. The observer itself goes
        // into the list next, so those counts also show that it never sees itself.
        main->gameResMng->aliveRoles.clear();
        self = Live("Self", {0, 0, 0});
    }
    // A character of the round, standing at the position.
    Role* Live(const std::string& name, const glm::vec3& position) {
        Role* role = MakeRole(name, position);
        main->gameResMng->aliveRoles.push_back(role);
        return role;
    }
    float ArenaRadius() const { return main->mapMng->radius; }
    glm::vec3 Centre() const { return main->mapMng->centerPoint->position(); }

    Main* main = nullptr;
    Role* self = nullptr;
};

// The shipped arena's mesh within 6 of a point makes it walkable, and nothing outside the arena is.
TEST_F(ArenaPerceptionTest, APointIsValidWithTheMeshWithinSixAndInsideTheArena) {
    struct Case {
        const char* name;
        glm::vec3 point;
        bool valid;
    };
    // Half a unit past the radius, added to the centre, so the case holds wherever the arena lies.
    const float outside = ArenaRadius() + 0.5f;
    const float inf = std::numeric_limits<float>::infinity();
    // Heights 5 and 7 bracket the reach of 6 over the same floor point.
    const Case cases[] = {
        {"on the floor", {2, 0, 1}, true},
        {"5 above the floor", {2, 5, 1}, true},
        {"7 above the floor", {2, 7, 1}, false},
        {"just outside the edge", Centre() + glm::vec3(outside, 0, 0), false},
        {"infinitely far", {inf, inf, inf}, false},
        {"not a number", {std::nanf(""), 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::NavMeshHit hit;
        EXPECT_EQ(NewAIUtility::IsTargetPointValid(c.point, hit), c.valid);
        if (c.valid) {
            EXPECT_NEAR(hit.position.y, 0, 0.3f) << "the sampled point lies on the floor";
        }
    }
}

// Only enabled characters within 40 (flat) are in view, as many as the array holds.
TEST_F(ArenaPerceptionTest, CharactersInViewAreTheEnabledOnesWithinTheDistance) {
    // 24² + 32² = 40², so this one stands exactly on the limit, which counts as in view. Its
    // height of 3 would make the straight distance about 40.1, so height must be ignored.
    Role* atForty = Live("AtForty", {24, 3, 32});
    Live("Beyond", {40.01f, 0, 0});
    const std::function<void(Role&)> disable[] = {
        [](Role& r) { r.IsDead = true; },      [](Role& r) { r.IsOutside = true; },
        [](Role& r) { r.isOnGround = false; }, [](Role& r) { r.neverOnGround = true; },
        [](Role& r) { r.absorped = true; },
    };
    // Each character gets one flag and stands about 1.4 away, so that flag alone can keep it out
    // of view.
    for (const auto& off : disable) {
        off(*Live("Disabled", {1, 0, 1}));
    }
    std::array<engine::Ref<Role>, 10> roles;
    ASSERT_EQ(NewAIUtility::GetAllInViewRoles(self, 40, roles), 1);
    EXPECT_EQ(roles[0].get(), atForty);
    EXPECT_TRUE(NewAIUtility::HasInViewRole(self, 40));
    EXPECT_FALSE(NewAIUtility::HasInViewRole(self, 39));

    // The farthest of these is about 9.2 away, so with AtForty eleven are in view for ten places.
    for (int i = 0; i < 10; ++i) {
        Live("Near" + std::to_string(i), {static_cast<float>(i), 0, 2});
    }
    EXPECT_EQ(NewAIUtility::GetAllInViewRoles(self, 40, roles), 10) << "an eleventh is left out";
    EXPECT_EQ(NewAIUtility::GetAllInViewRoles(self, 40, std::span<engine::Ref<Role>>{}), 0);
    EXPECT_EQ(NewAIUtility::GetAllInViewRoles(nullptr, 40, roles), 0);
}

// The nearest by AI distance wins, so a rival standing higher counts as farther; ties keep the first.
TEST_F(ArenaPerceptionTest, TheNearestInViewIsByAIDistance) {
    Role* high = Live("High", {1, 0, 0});
    // A height of 1 weighs ten, so High comes to 1 + 10 = 11 and loses to Low at 5.
    high->rAI->navPosition.y = 1;
    Role* low = Live("Low", {5, 0, 0});
    Role* tie = Live("Tie", {0, 0, 5});
    float distance = 0;
    EXPECT_EQ(NewAIUtility::FindNearestInViewRole(self, 40, distance), low);
    EXPECT_NEAR(distance, 5, 1e-4f);
    // Low was found first among the living characters. Here Tie leads at the same distance of 5,
    // so the order of the list decides.
    const std::array<engine::Ref<Role>, 3> list{tie, low, high};
    EXPECT_EQ(NewAIUtility::FindNearestInViewRole(self, list, 3, distance), tie);
    // The count rules over the list's length: with 0 no entry is read, and the distance left by
    // the previous call is overwritten.
    EXPECT_EQ(NewAIUtility::FindNearestInViewRole(self, list, 0, distance), nullptr);
    EXPECT_EQ(distance, std::numeric_limits<float>::max());
}

// The attack target skips the fighter given up on, but never the user, and needs a walkable point.
TEST_F(ArenaPerceptionTest, TheAttackTargetSkipsTheRefusedFighterButNotTheUser) {
    Role* refused = Live("Refused", {1, 0, 0});
    Role* next = Live("Next", {3, 0, 0});
    Role* offMesh = Live("OffMesh", {0, 0, 0.5f});
    // 9 above the floor is beyond the sampling reach of 6, so no walkable point is found for this
    // one.
    offMesh->rAI->navPosition = {0, 9, 0.5f};
    RoleAIVariables& v = self->rAI->aiVariables;
    // The view is filled in by hand, so the count must match the entries set here.
    v.inViewRoleCount = 3;
    v.inViewRoles = {refused, next, offMesh};
    v.notWantTraceRole = refused;
    float distance = 0;
    engine::NavMeshHit hit;
    EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), next);
    EXPECT_NEAR(distance, 3, 1e-4f);
    EXPECT_TRUE(hit.hit);
    refused->realControll = true;
    EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), refused);
    // The three entries stay in place; the zero count alone empties the view, and the earlier hit
    // must be cleared too.
    v.inViewRoleCount = 0;
    EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), nullptr);
    EXPECT_FALSE(hit.hit);
}

// Near an edge the ways out turn around the way inward; standing right on the edge they point to the
// centre; far from every edge there are none.
TEST_F(ArenaPerceptionTest, TheWaysFromAnEdgeTurnInward) {
    const float r = ArenaRadius();
    struct Case {
        const char* name;
        glm::vec3 root;
        bool found;
    };
    for (const Case& c :
         {Case{"two from the edge", {r - 2, 0, 0}, true}, Case{"on the edge", {0, 0, -r}, true},
          Case{"in the middle", {0.5f, 0, 0}, false}}) {
        SCOPED_TRACE(c.name);
        Role* role = MakeRole(c.name, Centre() + c.root);
        std::array<glm::vec3, 6> dirs{};
        ASSERT_EQ(NewAIUtility::GetAllLeaveEdgeDirs(role, 5, dirs), c.found);
        if (!c.found) {
            continue;
        }
        // The root is an offset from the centre, so its negative points inward. It must not be
        // zero, or normalizing would give no valid direction.
        const glm::vec3 inward = glm::normalize(-c.root);
        // A dot product of 0.97 is an angle of about 14 degrees.
        EXPECT_GT(glm::dot(dirs[0], inward), 0.97f) << "the first is one of the two beside inward";
        for (const glm::vec3& dir : dirs) {
            // The cosine of 60 degrees is 0.5; the slightly lower bound leaves room for rounding.
            EXPECT_GT(glm::dot(dir, inward), 0.49f) << "within 60 degrees of inward";
        }
    }
}

// Sweeping along no direction meets nothing; a sweep at the shipped fence meets it.
TEST_F(ArenaPerceptionTest, AnObstacleSweepNeedsADirection) {
    engine::GameObject* fence = Object("World/Arena/Scenery/WoodFence/NavObstacle");
    ASSERT_NE(fence, nullptr);
    const glm::vec3 wall = fence->transform()->position();
    // Scaling by 0.6 puts the start at height 0.6, on the way from the origin to the fence with
    // two fifths of the flat distance left.
    const glm::vec3 before = glm::vec3(wall.x, 1, wall.z) * 0.6f;
    EXPECT_TRUE(NewAIUtility::HasObstacleThroughDir(before, wall - before, glm::length(wall - before)));
    EXPECT_FALSE(NewAIUtility::HasObstacleThroughDir(before, glm::vec3(0), 10));
    // The same start facing away from the fence meets nothing within 1, so the hit above depends
    // on the direction.
    EXPECT_FALSE(NewAIUtility::HasObstacleThroughDir(before, before - wall, 1));
}

} // namespace
} // namespace Zor
