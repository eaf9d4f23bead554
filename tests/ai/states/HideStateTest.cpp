#include "StatesFixture.h"

#include "ai/utility/WallPathHolder.h"
#include "game/MapManager.h"

#include <cmath>

namespace Zor {
namespace {

using Hide = RoleHideState::HideState;

class HideStateTest : public StatesFixture {
protected:
    // The first arena's wooden fence, a wall that can be hidden behind, and the way out from the
    // arena's centre through it.
    static constexpr glm::vec3 kFence{-4.52f, 0, 10.669f};
    static glm::vec3 Outward() { return glm::normalize(kFence); }

    RoleHideState* hide() const { return State<RoleHideState>(AIConst::AIHideState); }
    float EdgeDistance(const glm::vec3& point) const { return main->mapMng->GetMinEdgeDistance(point); }
};

// A fighter near the fence, with a threat farther in, hides on the fence's far side from the threat and
// walks there.
TEST_F(HideStateTest, AFighterNearAWallHidesBehindItFromTheNearestThreat) {
    StartDuel(kFence - Outward() * 2.5f, kFence - Outward() * 9.0f);
    See(threat);
    ai->SetAIAction(RoleAIAction::Hide);
    ASSERT_EQ(ai->aiFSM->curStateId(), AIConst::AIHideState);
    ASSERT_EQ(hide()->state, Hide::DoHide);
    const HidePointData& point = hide()->hidePointData;
    EXPECT_TRUE(point.tag);
    ASSERT_NE(point.holder.get(), nullptr);
    EXPECT_EQ(point.holder->gameObject()->name, "WoodFence");
    const glm::vec3 toPoint = point.point - point.center;
    const glm::vec3 toThreat = threat->rAI->navPosition - point.center;
    EXPECT_LT(glm::dot(glm::vec2(toPoint.x, toPoint.z), glm::vec2(toThreat.x, toThreat.z)), 0)
        << "the hide point lies on the wall's far side from the threat";
    EXPECT_EQ(ai->targetRole.get(), threat);
    glm::vec3 walkingTo;
    ASSERT_TRUE(ai->GetTargetPoint(walkingTo));
    EXPECT_LT(FlatDistance(walkingTo, point.point), 0.01f);

    ai->SetAIAction(RoleAIAction::Idle);
    EXPECT_EQ(hide()->state, Hide::Null);
    EXPECT_FALSE(hide()->hidePointData.tag);
    EXPECT_FALSE(ai->HasTargetPoint());
    EXPECT_EQ(ai->targetRole.get(), nullptr);
}

// Alone by the edge, a hiding fighter walks inward; while it does, the edge counts as near over four
// steps instead of one.
TEST_F(HideStateTest, AloneByTheEdgeItWalksInwardAndTheEdgeTestWidensMeanwhile) {
    StartDuel({0, 0, -11.5f}, {0, 0, 8});
    ai->nextMoveLength = 1.5f;
    ai->SetAIAction(RoleAIAction::Hide);
    ASSERT_EQ(hide()->state, Hide::LeaveEdge);
    const glm::vec3 target = hide()->targetPoint;
    ASSERT_TRUE(std::isfinite(target.x));
    EXPECT_GT(EdgeDistance(target), EdgeDistance(ai->navPosition) + 0.5f) << "the flee point lies farther in";
    EXPECT_TRUE(ai->HasTargetPoint());

    ai->nextMoveLength = 0.5f;
    EXPECT_TRUE(hide()->IsNearEdge()) << "four steps of 0.5 and the margin reach the edge";
    hide()->SetState(Hide::Null);
    EXPECT_FALSE(hide()->IsNearEdge()) << "one step of 0.5 and the margin do not";
}

// Leaving the edge with a threat close by along it, the fighter takes the way in that ends farthest
// from the threat.
TEST_F(HideStateTest, LeavingTheEdgeItTurnsAwayFromTheThreat) {
    StartDuel({0, 0, -11.5f}, {-6, 0, -9});
    ai->nextMoveLength = 1.5f;
    ai->SetTargetRole(threat);
    ASSERT_TRUE(hide()->IsNearEdge());
    hide()->LeaveEdge();
    ASSERT_EQ(hide()->state, Hide::LeaveEdge);
    EXPECT_EQ(ai->targetRole.get(), threat);
    EXPECT_GT(hide()->targetPoint.x - ai->navPosition.x, 1.0f) << "the widest turn away from the threat";
    hide()->SetState(Hide::Null);
}

// A hiding fighter told to counter-attack attacks the nearest character in reach instead of hiding.
TEST_F(HideStateTest, WithTheCounterAttackRollItAttacksTheNearestInReach) {
    StartDuel({0, 0, -4}, {1.2f, 0, -4});
    See(threat);
    ai->aiVariables.defendAtk = true;
    ai->SetAIAction(RoleAIAction::Hide);
    EXPECT_EQ(hide()->state, Hide::Atk);
    EXPECT_TRUE(ai->inAtk);
    EXPECT_EQ(ai->targetRole.get(), threat);
}

// Fleeing a threat that stands on the fighter's own ground point still finds a way off it, a step away.
TEST_F(HideStateTest, FleeingAThreatOnTheSameSpotStillStepsAway) {
    StartDuel({0, 0, -4}, {0, 0, 6});
    ai->navPosition = threat->rAI->navPosition;
    ai->SetTargetRole(threat);
    hide()->LeaveAway();
    ASSERT_EQ(hide()->state, Hide::Leave);
    EXPECT_NEAR(FlatDistance(hide()->targetPoint, ai->navPosition), ai->nextMoveLength, 0.3f);
    hide()->SetState(Hide::Null);
}

} // namespace
} // namespace Zor
