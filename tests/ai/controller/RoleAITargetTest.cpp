#include "tests/ai/controller/ControllerFixture.h"

#include "ai/utility/NewAIUtility.h"
#include "fighters/role/AttackInfo.h"
#include "framework/countdowns/CountdownHelper.h"

#include "engine/navigation/NavMeshHit.h"

namespace Zor {
namespace {

using RoleAITargetTest = ControllerFixture;

// Three fighters on the west ground: one 5 m east of the chooser, one 8 m north. Perception sees both,
// the nearest is the attack target, and a refused nearest leaves the farther one.
TEST_F(RoleAITargetTest, PerceptionSeesTheOthersAndTheNearestNotRefusedIsTheTarget) {
    Role* self = Fighter(kWest);
    Role* near = Fighter(kWest + glm::vec3(5, 0, 0));
    Role* far = Fighter(kWest + glm::vec3(0, 0, 8));
    ASSERT_TRUE(self && near && far);
    AI(self).UpdateFSM();
    const RoleAIVariables& vars = AI(self).aiVariables;
    ASSERT_EQ(vars.inViewRoleCount, 2);
    EXPECT_GT(vars.edgeDistance, 0);

    float distance = 0;
    engine::NavMeshHit hit;
    EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), near);
    AI(self).SetNotWantTraceRole(near);
    EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), far);
}

// The AI distance adds ten planar units for each unit of height over the mesh of either character, so
// a nearer fighter standing a metre up loses to a farther one on the ground.
TEST_F(RoleAITargetTest, TheAIDistanceSumsTheHeightsSoARaisedNearerFighterLoses) {
    Role* self = Fighter(kWest);
    Role* raised = Fighter(kWest + glm::vec3(5, 0, 0));
    Role* ground = Fighter(kWest + glm::vec3(0, 0, 8));
    ASSERT_TRUE(self && raised && ground);
    AI(self).UpdateFSM();
    const RoleAIVariables& vars = AI(self).aiVariables;
    float distance = 0;
    ASSERT_EQ(NewAIUtility::FindNearestInViewRole(self, vars.inViewRoles, vars.inViewRoleCount, distance),
              raised);

    // The raised fighter's ground point a metre up, as on a step.
    RoleAI& up = AI(raised);
    const float base = up.navHeight;
    up.navHeight = base + 1;
    up.navPosition.y = up.navHeight;
    const float planar = NewAIUtility::GetRolePlaneDistance(AI(self).navPosition, up.navPosition);
    EXPECT_NEAR(NewAIUtility::GetRoleNavDistance(AI(self).navPosition, up.navPosition),
                planar + (AI(self).navHeight + base + 1) * 10, 1e-3f);
    EXPECT_EQ(NewAIUtility::FindNearestInViewRole(self, vars.inViewRoles, vars.inViewRoleCount, distance),
              ground);
    EXPECT_GT(distance, 8) << "the ground fighter's distance counts its own height too";
}

// With no target any fighter on the mesh is taken; with one, the chance decides; a fighter off the
// mesh or the current target is never taken.
TEST_F(RoleAITargetTest, ATargetChangeNeedsAWalkablePointAndWithATargetTheChance) {
    Role* self = Fighter(kWest);
    Role* first = Fighter(kWest + glm::vec3(5, 0, 0));
    Role* second = Fighter(kWest + glm::vec3(0, 0, 8));
    ASSERT_TRUE(self && first && second);
    RoleAI& ai = AI(self);
    EXPECT_FALSE(ai.TryChangeTargetRole(nullptr, 1));
    EXPECT_TRUE(ai.TryChangeTargetRole(first, 0)) << "no target yet: the chance does not count";
    EXPECT_EQ(ai.targetRole.get(), first);
    EXPECT_FALSE(ai.TryChangeTargetRole(first, 1));
    EXPECT_FALSE(ai.TryChangeTargetRole(second, 0));
    EXPECT_TRUE(ai.TryChangeTargetRole(second, 1));
    EXPECT_EQ(ai.targetRole.get(), second);
    EXPECT_FALSE(ai.targetItem);

    ai.SetTargetRole(nullptr);
    const glm::vec3 onMesh = AI(first).navPosition;
    AI(first).navPosition = {60, 0, 0};
    EXPECT_FALSE(ai.TryChangeTargetRole(first, 1)) << "off the island";
    AI(first).navPosition = onMesh;
}

// A refused fighter stays refused for a drawn traceInterval (2 to 4 s for this row), then is free.
TEST_F(RoleAITargetTest, ARefusedFighterIsRefusedForTheTraceInterval) {
    Role* self = Fighter(kWest);
    Role* other = Fighter(kWest + glm::vec3(5, 0, 0));
    ASSERT_TRUE(self && other);
    RoleAI& ai = AI(self);
    ASSERT_FLOAT_EQ(ai.aiVariables.traceInterval[0], 2);
    ASSERT_FLOAT_EQ(ai.aiVariables.traceInterval[1], 4);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ai.SetNotWantTraceRole(other);
        Frames(1);
        // The countdown counts from the frame after it was made.
        const float drawn = main->countdownHelper->GetResumeTime(ai.notWantTraceCDIdx);
        EXPECT_GE(drawn, 2.0f);
        EXPECT_LE(drawn, 4.0f);
        int frames = 0;
        float distance = 0;
        engine::NavMeshHit hit;
        while (ai.aiVariables.notWantTraceRole && frames < 5 * 60) {
            ASSERT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), nullptr);
            Frames(1);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, drawn, 3 * kFrame);
        EXPECT_EQ(ai.notWantTraceCDIdx, -1);
        EXPECT_EQ(NewAIUtility::FindNearestAtkTargetRole(self, distance, hit), other);
    }
}

// A hit raises the threat by the row's threatenPlus (15), capped at 100; the top threat falls to 0 in
// one step after maxThreatenMinuTimer, any other in threatenMinu steps every normalThreatenMinuTimer;
// a landed hit lowers it by atkThreatenMinu, never below 0.
TEST_F(RoleAITargetTest, ThreatRisesWithHitsAndDecaysInSteps) {
    Role* self = Fighter(kWest);
    ASSERT_TRUE(self);
    RoleAI& ai = AI(self);
    RoleAIVariables& vars = ai.aiVariables;
    ASSERT_EQ(vars.threatenPlus, 15);
    ASSERT_FLOAT_EQ(vars.maxThreatenMinuTimer, 3);
    ASSERT_FLOAT_EQ(vars.normalThreatenMinuTimer, 1);
    const AttackInfo hit{};

    vars.threaten = 95;
    ai.OnStartBeHit(hit);
    EXPECT_EQ(vars.threaten, 100);
    Seconds(2.9f);
    EXPECT_EQ(vars.threaten, 100);
    Seconds(0.2f);
    EXPECT_EQ(vars.threaten, 0);

    vars.threaten = 45;
    vars.threatenMinu = 25;
    ai.OnStartBeHit(hit);
    ASSERT_EQ(vars.threaten, 60);
    for (const int expected : {35, 10, 0}) {
        Seconds(1);
        EXPECT_EQ(vars.threaten, expected);
    }
    EXPECT_EQ(ai.minuThreatenCDIdx, -1) << "the decay ends at 0";

    vars.threaten = 30;
    ai.OnHitTarget(hit);
    EXPECT_EQ(vars.threaten, 5);
    ai.OnHitTarget(hit);
    EXPECT_EQ(vars.threaten, 0);
}

} // namespace
} // namespace Zor
