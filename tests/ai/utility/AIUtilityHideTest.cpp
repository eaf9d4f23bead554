#include "tests/ai/utility/AIUtilityFixture.h"

#include "engine/navigation/NavMeshSceneBake.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/LayerMask.h"

#include <glm/geometric.hpp>
#include <limits>

namespace Zor {
namespace {

class AIUtilityHideTest : public AIUtilityFixture {
protected:
    // A 4 x 4 block of floor, 1.5 high, around the point, and the arena's mesh baked again with it: its top
    // is ground that no path from the floor climbs onto.
    static void RaiseLedge(const glm::vec3& at) {
        engine::GameObject* ledge = engine::GameObject::Create("Ledge");
        ledge->SetLayer(engine::LayerMask::NameToLayer("Ground"));
        ledge->transform()->SetPosition(at + glm::vec3(0, 0.75f, 0));
        ledge->AddComponent<engine::BoxCollider>()->SetSize({4, 1.5f, 4});
        const engine::Scene& scene = engine::Runtime::Get().activeScene();
        const engine::NavMeshSettings* settings = engine::NavMeshSceneBake::FindSettings(scene);
        ASSERT_NE(settings, nullptr);
        const std::optional<std::string> bytes = engine::NavMeshSceneBake::Bake(scene, *settings);
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(engine::NavMesh::SetNavMeshData(*bytes));
    }
    static engine::GameObject* Marker(const glm::vec3& at) {
        engine::GameObject* marker = engine::GameObject::Create("Marker");
        marker->transform()->SetPosition(at);
        return marker;
    }
};

// In the open middle of the arena no wall is near: no obstacle, no hiding place.
TEST_F(AIUtilityHideTest, WithoutWallsAroundThereIsNoHidingPlace) {
    Role* self = Live("Self", {2, 0, 4});
    Role* target = Live("Target", {-2, 0, -4});
    std::vector<engine::Ref<engine::GameObject>> obstacles{Marker({0, 0, 0})};
    AIUtility::GetAllCanHideObstacles(self, target, 2, obstacles);
    EXPECT_TRUE(obstacles.empty());
    glm::vec3 position{1.0f};
    engine::NavMeshPath path;
    EXPECT_FALSE(AIUtility::GetCanHidePosition(self, target, obstacles, position, path));
    EXPECT_EQ(position, glm::vec3(0));
}

// Beside the rock pile its stones are nearer to self than to the target in the middle; the hiding
// place lies 1.5 behind the first of them, seen from the target, with a path there.
TEST_F(AIUtilityHideTest, TheRockPileHidesFromATargetInTheMiddle) {
    Role* self = Live("Self", {9, 0, 0});
    Role* target = Live("Target", {0, 0, 0});
    std::vector<engine::Ref<engine::GameObject>> obstacles;
    AIUtility::GetAllCanHideObstacles(self, target, 3, obstacles);
    ASSERT_FALSE(obstacles.empty());
    for (const engine::Ref<engine::GameObject>& obstacle : obstacles) {
        const glm::vec3 at = obstacle->transform()->position();
        EXPECT_LT(glm::distance(at, {9, 0, 0}), glm::distance(at, {0, 0, 0})) << obstacle->name;
    }
    Role* pastTheRock = Live("PastTheRock", {13, 0, 0});
    AIUtility::GetAllCanHideObstacles(self, pastTheRock, 3, obstacles);
    EXPECT_TRUE(obstacles.empty()) << "the stones are nearer a target beyond them";

    AIUtility::GetAllCanHideObstacles(self, target, 3, obstacles);
    glm::vec3 position{0.0f};
    engine::NavMeshPath path;
    ASSERT_TRUE(AIUtility::GetCanHidePosition(self, target, obstacles, position, path));
    const glm::vec3 stone = obstacles.front()->transform()->position();
    const glm::vec3 behind = glm::normalize(glm::vec3(stone.x, 0, stone.z)) * 1.5f;
    EXPECT_NEAR(glm::distance(position, glm::vec3(stone.x, 0, stone.z) + behind), 0, 1e-4f);
    EXPECT_NE(path.status, engine::NavMeshPathStatus::PathInvalid);
}

// A hiding place on a ledge no path climbs is still taken with the partial path that ends below it,
// where a complete-path test refuses the same point.
TEST_F(AIUtilityHideTest, AHidingPlaceTakesAPartialPath) {
    RaiseLedge({0, 0, 5});
    Role* self = Live("Self", {3, 0, 1});
    Role* target = Live("Target", {0, 0, -2});
    const std::vector<engine::Ref<engine::GameObject>> obstacles{Marker({0, 0, 3.5f})};
    glm::vec3 position{0.0f};
    engine::NavMeshPath path;
    ASSERT_TRUE(AIUtility::GetCanHidePosition(self, target, obstacles, position, path));
    EXPECT_NEAR(glm::distance(position, {0, 0, 5}), 0, 1e-4f);
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(AIUtility::IsPathInvalid(position, self->rAI->navAgent.get(), path));

    self->rAI->navAgent = nullptr;
    EXPECT_FALSE(AIUtility::GetCanHidePosition(self, target, obstacles, position, path));
    EXPECT_NEAR(glm::distance(position, {0, 0, 5}), 0, 1e-4f) << "the last point tried";
}

// Into a coming circle: the ring point on the character's side comes first; a centre no path reaches,
// or none at all, leaves an empty path.
TEST_F(AIUtilityHideTest, TheWayIntoTheCircleLeadsToItsNearestPoint) {
    Role* self = Live("Self", {0, 0, 12});
    engine::NavMeshPath path;
    AIUtility::GetInShrinkPath(self, {0, 0, 0}, 8, path);
    ASSERT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(glm::distance(path.corners.back(), {0, 0, 4}), 0, 0.3f);

    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{"past the edge", {0, 0, 30}, 4}, Case{"not a point", {nan, 0, 0}, 4}}) {
        SCOPED_TRACE(c.name);
        AIUtility::GetInShrinkPath(self, c.center, c.radius, path);
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.corners.empty());
    }
    AIUtility::GetInShrinkPath(self, {0, 0, 0}, nan, path);
    ASSERT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << "the centre alone";
    EXPECT_NEAR(glm::distance(path.corners.back(), {0, 0, 0}), 0, 0.3f);
    EXPECT_LE(AIUtility::tempShrinkPathList.size(), static_cast<size_t>(AIUtility::kShrinkPathPointCount));
}

} // namespace
} // namespace Zor
