#include "tests/ai/tasks/query/QueryFixture.h"

#include "ai/tasks/query/GetEdgeAtkRoleAction.h"
#include "ai/tasks/query/GetHidePosAction.h"
#include "ai/tasks/query/GetRangeAtkPosAction.h"
#include "ai/tasks/query/GetRoleNearPosAction.h"
#include "ai/tasks/query/GetRoleRotateTargetPointAction.h"
#include "ai/tasks/query/GetRoundItemAction.h"
#include "fighters/weapons/RoleWeapon.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace Zor {
namespace {

using engine::behavior::SharedObjectList;
using engine::behavior::TaskStatus;

class PointQueriesTest : public QueryFixture {
protected:
    // Flat angle between two directions, in degrees.
    static float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
        return glm::degrees(
            std::acos(glm::clamp(glm::dot(glm::normalize(Flat(a)), glm::normalize(Flat(b))), -1.0f, 1.0f)));
    }
    static bool PathEndsAt(const Role& role, const glm::vec3& point) {
        const auto& corners = role.rAI->tempTargetPath.corners;
        return !corners.empty() && glm::distance(Flat(corners.back()), Flat(point)) < 0.3f;
    }
};

// Of the candidates, one in sight and reach that stands nearer the edge than the character is chased;
// entries that are not characters are passed over.
TEST_F(PointQueriesTest, EdgeAtkRolePicksACandidateNearerTheEdge) {
    Role* self = Stand("Self", {2, 0, 2});
    Role* deeper = Stand("Deeper", {1, 0, 1});
    Role* atEdge = Stand("AtEdge", {0, 0, -11});
    TaskBench<GetEdgeAtkRoleAction> bench;
    bench.Object("self") = self;
    bench.Var<SharedObjectList>("targetRoles") = {self->gameObject(), deeper, atEdge};
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Object("targetRole").get(), atEdge);
    EXPECT_EQ(self->rAI->targetRole.get(), atEdge);
    EXPECT_EQ(bench.Vector("targetPosition"), glm::vec3(0, 0, -11));
    EXPECT_TRUE(PathEndsAt(*self, atEdge->rCurPosRoot->position()));

    bench.Var<SharedObjectList>("targetRoles") = {deeper};
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    bench.Object("self") = nullptr;
    bench.Var<SharedObjectList>("targetRoles") = {atEdge};
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
}

// The attack point keeps the character's bearing from the target at the outer radius plus both
// characters' 1.5, and its path goes to the controller.
TEST_F(PointQueriesTest, RangeAtkPosFindsThePointOnTheBearingWithinTheRadii) {
    Role* self = Stand("Self", {-10, 0, 2});
    Role* target = Stand("Target", {0, 0, 2});
    self->rWeapon = self->gameObject()->AddComponent<RoleWeapon>();
    TaskBench<GetRangeAtkPosAction> bench;
    bench.Object("self") = self;
    bench.Object("target") = target;
    bench.Float("minRadius") = 1;
    bench.Float("maxRaidus") = 3;
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_NEAR(glm::distance(bench.Vector("resultTargetPos"), glm::vec3(-6, 0, 2)), 0, 0.01f);
    EXPECT_TRUE(PathEndsAt(*self, bench.Vector("resultTargetPos")));

    bench.Object("target") = nullptr;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
}

// The point lies 1.5 from the target on the side the direction points away from, reachable by the
// character; without the target there is no point.
TEST_F(PointQueriesTest, RoleNearPosFindsAReachablePointBesideTheTarget) {
    Role* self = Stand("Self", {-8, 0, 2});
    Role* target = Stand("Target", {0, 0, 2});
    TaskBench<GetRoleNearPosAction> bench;
    bench.Object("self") = self;
    bench.Object("targetRole") = target;
    bench.Vector("originDir") = {1, 0, 0};
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_NEAR(glm::distance(Flat(bench.Vector("resultPos")), glm::vec3(-1.5f, 0, 2)), 0, 0.01f);
    EXPECT_TRUE(PathEndsAt(*self, bench.Vector("resultPos")));

    self->rAI->tempTargetPath = {};
    bench.Object("targetRole") = nullptr;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    EXPECT_TRUE(self->rAI->tempTargetPath.corners.empty());
}

struct RotateCase {
    const char* name;
    glm::vec3 targetFromSelf;
    float totalAngle;
    float splitCount;
    // The way found is turned by this much from the way to the point; negative when none is found.
    float turn;
};

// The way to the point is turned by the fan's first step when that is clear and reachable; with no
// way, or a point under the character, the point is the character's own place.
TEST_F(PointQueriesTest, RoleRotateTargetPointTurnsTheWayOrStaysPut) {
    const RotateCase cases[] = {
        {"a clear fan", {0, 0, 4}, 90, 3, 30},
        {"no fan", {0, 0, 4}, 90, 0, -1},
        {"the point under the character", {0, 3, 0}, 90, 3, -1},
    };
    const glm::vec3 at{-4, 0, 3};
    Role* self = Stand("Self", at);
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(c.name);
        self->rAI->tempTargetPath = {};
        TaskBench<GetRoleRotateTargetPointAction> bench;
        bench.Object("self") = self;
        bench.Vector("originTargetPosition") = at + c.targetFromSelf;
        bench.Float("totalAngle") = c.totalAngle;
        bench.Float("splitCount") = c.splitCount;
        EXPECT_EQ(bench.Run(), TaskStatus::Success);
        const glm::vec3 result = bench.Vector("resultPoint");
        ASSERT_TRUE(std::isfinite(result.x) && std::isfinite(result.z));
        if (c.turn < 0) {
            EXPECT_EQ(result, at);
            EXPECT_TRUE(self->rAI->tempTargetPath.corners.empty());
            continue;
        }
        EXPECT_NEAR(glm::distance(result, at), glm::length(Flat(c.targetFromSelf)), 0.01f);
        EXPECT_NEAR(AngleBetween(result - at, c.targetFromSelf), c.turn, 0.1f);
        EXPECT_TRUE(PathEndsAt(*self, result));
    }
    TaskBench<GetRoleRotateTargetPointAction> empty;
    empty.Vector("resultPoint") = {7, 7, 7};
    EXPECT_EQ(empty.Run(), TaskStatus::Success);
    EXPECT_EQ(empty.Vector("resultPoint"), glm::vec3(7, 7, 7));
}

// Behind the fence, as seen from a rival on the far side of the character, lies a hiding point; on open
// ground with no wall around there is none.
TEST_F(PointQueriesTest, HidePosFindsAPointBehindAWallOrFails) {
    const glm::vec3 fence = Object("World/Arena/Scenery/WoodFence/NavObstacle")->transform()->position();
    Role* self = Stand("Self", Flat(fence) + glm::vec3(0, 0, -2.5f));
    Role* rival = Stand("Rival", Flat(fence) + glm::vec3(0, 0, -9));
    TaskBench<GetHidePosAction> bench;
    bench.Object("self") = self;
    bench.Object("target") = rival;
    bench.Float("findRadius") = 3;
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    const glm::vec3 hide = bench.Vector("resultPos");
    EXPECT_GT(glm::distance(Flat(hide), Flat(rival->rCurPosRoot->position())),
              glm::distance(Flat(fence), Flat(rival->rCurPosRoot->position())))
        << "the point lies beyond the wall from the rival";
    EXPECT_FALSE(self->rAI->tempTargetPath.corners.empty());

    Role* inTheOpen = Stand("InTheOpen", {1, 0, 4});
    bench.Object("self") = inTheOpen;
    bench.Float("findRadius") = 1;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    bench.Object("self") = self;
    bench.Object("target") = nullptr;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
}

// With no pick-up around, or no character, there is nothing to walk to.
TEST_F(PointQueriesTest, RoundItemFailsWithNothingToPickUpOrNoCharacter) {
    Role* self = Stand("Self", kOpen);
    TaskBench<GetRoundItemAction> bench;
    bench.task.radius = 30;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    bench.Object("self") = self;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure) << "the character was looked for again at start";
    EXPECT_FALSE(bench.Object("targetItem"));
}

} // namespace
} // namespace Zor
