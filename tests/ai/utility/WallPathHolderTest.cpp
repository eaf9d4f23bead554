#include "tests/ai/AIFixture.h"

#include "ai/utility/HidePointData.h"
#include "ai/utility/NewAIUtility.h"
#include "ai/utility/WallPathHolder.h"
#include "fighters/weapons/WeaponsDatabase.h"

#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshObstacle.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

namespace Zor {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class WallPathHolderTest : public AIFixture {
protected:
    // A wall at the origin with its centre point on the ground and an obstacle of that shape, sized as
    // a game start sizes it.
    static WallPathHolder* MakeWall(engine::NavMeshObstacleShape shape, const glm::vec3& size,
                                    float radius = 0.5f, const glm::vec3& obstacleScale = glm::vec3(1)) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->tag = "TreeOrigin";
        engine::GameObject* centre = engine::GameObject::Create("PathPoint");
        centre->transform()->SetParent(wall->transform(), false);
        engine::GameObject* obstacleObject = engine::GameObject::Create("NavObstacle");
        obstacleObject->transform()->SetParent(wall->transform(), false);
        obstacleObject->transform()->SetLocalScale(obstacleScale);
        auto* obstacle = obstacleObject->AddComponent<engine::NavMeshObstacle>();
        obstacle->shape = shape;
        obstacle->size = size;
        obstacle->radius = radius;
        auto* holder = wall->AddComponent<WallPathHolder>();
        holder->pathPointParent = centre->transform();
        holder->navObstalce = obstacle;
        holder->Awake();
        return holder;
    }
};

// A box wall's hide box is its size plus a margin along each axis; the line from beyond the wall to
// its centre meets the box on the far side from the character.
TEST_F(WallPathHolderTest, ABoxWallHidesOnTheFarSideOfItsHideBox) {
    WallPathHolder* wall = MakeWall(engine::NavMeshObstacleShape::Box, {2.9f, 1.75f, 0.3f});
    EXPECT_NEAR(wall->navCubeLength, 3.1f, 1e-5f);
    EXPECT_NEAR(wall->navCubeWidth, 0.5f, 1e-5f);
    struct Case {
        glm::vec3 from;
        glm::vec3 point;
    };
    for (const Case& c :
         {Case{{0, 0, -5}, {0, 0, 0.5f}}, Case{{0, 0, 6}, {0, 0, -0.5f}}, Case{{-20, 0, 0}, {3.1f, 0, 0}}}) {
        const glm::vec3 point = wall->GetHidePoint(c.from);
        EXPECT_LT(glm::distance(point, c.point), 1e-4f) << point.x << ", " << point.z;
    }
}

// A round wall hides on the ring of its scaled radius plus a margin.
TEST_F(WallPathHolderTest, ARoundWallHidesOnItsRing) {
    WallPathHolder* wall = MakeWall(engine::NavMeshObstacleShape::Capsule, glm::vec3(1), 1.0f, {2, 1, 1.5f});
    EXPECT_NEAR(wall->navRoundRadius, 4.25f, 1e-5f);
    EXPECT_LT(glm::distance(wall->GetHidePoint({-5, 3, 0}), glm::vec3(4.25f, 0, 0)), 1e-4f);
}

// A character at the wall's centre still gets a hide point beside the wall, never the centre or a
// point that is not a number.
TEST_F(WallPathHolderTest, ACharacterAtTheCentreGetsAPointOnTheWallsSide) {
    WallPathHolder* box = MakeWall(engine::NavMeshObstacleShape::Box, {2.9f, 1.75f, 0.3f});
    const glm::vec3 boxPoint = box->GetHidePoint({0, 0, 0});
    ASSERT_TRUE(Finite(boxPoint));
    EXPECT_NEAR(std::fabs(boxPoint.z), 0.5f, 1e-4f);
    WallPathHolder* round = MakeWall(engine::NavMeshObstacleShape::Capsule, glm::vec3(1), 1.0f);
    const glm::vec3 roundPoint = round->GetHidePoint({0, 0, 0});
    ASSERT_TRUE(Finite(roundPoint));
    EXPECT_NEAR(glm::length(roundPoint), 3.25f, 1e-4f);
}

TEST_F(WallPathHolderTest, AxesOtherThanXYZHaveNoSizeOrDirection) {
    WallPathHolder* wall = MakeWall(engine::NavMeshObstacleShape::Box, {2.9f, 1.75f, 0.3f});
    float scale = 0;
    EXPECT_NEAR(wall->GetAxisSize("y", scale), 1.75f, 1e-5f);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(wall->GetAxisSize("w", scale), std::numeric_limits<float>::max());
    EXPECT_EQ(scale, std::numeric_limits<float>::max());
    EXPECT_EQ(wall->GetObstacleDir("w"), glm::vec3(0));
    EXPECT_LT(glm::distance(wall->GetObstacleDir("z"), glm::vec3(0, 0, 1)), 1e-5f);

    auto* bare = engine::GameObject::Create("Bare")->AddComponent<WallPathHolder>();
    bare->Awake();
    EXPECT_FALSE(Finite(bare->GetHidePoint({1, 0, 1}))) << "a wall without its data hides no one";
}

struct HideCase {
    const char* name;
    glm::vec3 self;
    glm::vec3 target;
    glm::vec3 point;
    bool chosen;
    bool kept;
};

// A point hides from the target when the character is nearer the wall than the target and the point
// lies behind the wall as seen from the target: within about 45 degrees to choose it, 18 to keep it.
TEST_F(WallPathHolderTest, AHidePointMustLieBehindTheWallFromTheTarget) {
    WallPathHolder* wall = MakeWall(engine::NavMeshObstacleShape::Box, {2.9f, 1.75f, 0.3f});
    const float a = glm::radians(40.0f);
    const HideCase cases[] = {
        {"straight behind", {0, 0, -3}, {0, 0, -8}, {0, 0, 2}, true, true},
        {"40 degrees off", {0, 0, -3}, {0, 0, -8}, {2 * std::sin(a), 0, 2 * std::cos(a)}, true, false},
        {"on the target's side", {0, 0, -3}, {0, 0, -8}, {0, 0, -2}, false, false},
        {"farther than the target", {0, 0, -9}, {0, 0, -8}, {0, 0, 2}, false, false},
        {"the point at the centre", {0, 0, -3}, {0, 0, -8}, {0, 0, 0}, false, false},
        {"the target at the centre", {0, 0, -3}, {0, 0, 0}, {0, 0, 2}, false, false},
        {"the character at the centre", {0, 0, 0}, {0, 0, -8}, {0, 0, 2}, true, true},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* self = MakeRole("Self", c.self);
        Role* target = MakeRole("Target", c.target);
        HidePointData data;
        data.point = c.point;
        data.center = glm::vec3(0);
        data.holder = wall;
        EXPECT_EQ(NewAIUtility::CanBeHidePoint(self, target, -0.7f, data), c.chosen);
        EXPECT_EQ(NewAIUtility::CanBeHidePoint(self, target, -0.95f, data), c.kept);
    }
    Role* self = MakeRole("Self", {0, 0, -3});
    Role* target = MakeRole("Target", {0, 0, -8});
    HidePointData data{false, false, 0, {0, 0, 2}, {0, 0, 0}, wall};
    wall->gameObject()->SetActive(false);
    EXPECT_FALSE(NewAIUtility::CanBeHidePoint(self, target, -0.7f, data)) << "a wall put away hides no one";
}

// The shipped arena's wooden fence: a character between it and a rival finds the point behind it, on
// the mesh, and the search over the walls around finds only the tagged walls, each once.
TEST_F(WallPathHolderTest, TheShippedFenceHidesACharacterFromARival) {
    ASSERT_TRUE(Load("01 - Worlds 1"));
    MakeMain();
    engine::GameObject* fence = Object("World/Arena/Scenery/WoodFence");
    ASSERT_NE(fence, nullptr);
    auto* holder = fence->GetComponent<WallPathHolder>();
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->pathPointParent && holder->navObstalce);
    EXPECT_NEAR(holder->navCubeLength, 3.1f, 1e-4f);
    EXPECT_NEAR(holder->navCubeWidth, 0.5f, 1e-4f);

    const glm::vec3 centre = holder->pathPointParent->position();
    glm::vec3 inward =
        glm::normalize(glm::vec3(holder->GetObstacleDir("z").x, 0, holder->GetObstacleDir("z").z));
    if (glm::dot(inward, -centre) < 0) {
        inward = -inward;
    }
    Role* self = MakeRole("Self", centre + inward * 3.0f);
    Role* rival = MakeRole("Rival", centre + inward * 9.0f);
    HidePointData data;
    ASSERT_TRUE(NewAIUtility::GetHidePoint(holder, self, rival, data));
    EXPECT_LT(glm::dot(data.point - centre, inward), 0) << "the point is on the far side from the rival";
    EXPECT_LT(glm::distance(data.point, centre), 3.5f);
    EXPECT_EQ(data.center, centre);
    EXPECT_EQ(data.holder.get(), holder);
    EXPECT_FALSE(data.tag);
    engine::NavMeshHit hit;
    EXPECT_TRUE(NewAIUtility::IsTargetPointValid(data.point, hit));

    std::array<HidePointData, 10> points;
    const int count = NewAIUtility::GetAllCanHidePoint(self, rival, points);
    ASSERT_GE(count, 1);
    bool fenceFound = false;
    for (int i = 0; i < count; ++i) {
        const HidePointData& p = points[static_cast<size_t>(i)];
        ASSERT_TRUE(p.holder);
        EXPECT_TRUE(WeaponsDatabase::IsWallOriginTag(p.holder->gameObject()));
        EXPECT_TRUE(NewAIUtility::CanBeHidePoint(self, rival, -0.7f, p));
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(points[static_cast<size_t>(j)].holder.get(), p.holder.get()) << "a wall tried twice";
        }
        fenceFound = fenceFound || p.holder.get() == holder;
    }
    EXPECT_TRUE(fenceFound);

    Role* behind = MakeRole("Behind", centre + inward * 10.0f);
    EXPECT_FALSE(NewAIUtility::GetHidePoint(holder, behind, rival, data))
        << "farther from the wall than the rival";
}

} // namespace
} // namespace Zor
