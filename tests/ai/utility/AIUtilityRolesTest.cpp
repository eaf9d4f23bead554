#include "tests/ai/utility/AIUtilityFixture.h"

#include "ai/controller/RoleAIAction.h"
#include "data/static/SDConstant.h"

#include <functional>

namespace Zor {
namespace {

class AIUtilityRolesTest : public AIUtilityFixture {};

// A character is one to deal with unless it is missing, self, dead, outside, never landed or absorbed;
// being in the air for a moment does not count against it.
TEST_F(AIUtilityRolesTest, EnabledCharactersAreThePresentLivingOthers) {
    Role* self = Live("Self", {0, 0, 0});
    struct Case {
        const char* name;
        std::function<void(Role&)> change;
        bool enabled;
    };
    const Case cases[] = {
        {"standing", [](Role&) {}, true},
        {"in the air", [](Role& r) { r.isOnGround = false; }, true},
        {"dead", [](Role& r) { r.IsDead = true; }, false},
        {"outside", [](Role& r) { r.IsOutside = true; }, false},
        {"never landed", [](Role& r) { r.neverOnGround = true; }, false},
        {"absorbed", [](Role& r) { r.absorped = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* other = Live(c.name, {2, 0, 0});
        c.change(*other);
        EXPECT_EQ(AIUtility::NormalRoleEnabled(other, self), c.enabled);
    }
    EXPECT_FALSE(AIUtility::NormalRoleEnabled(self, self));
    EXPECT_FALSE(AIUtility::NormalRoleEnabled(nullptr, self));
}

// The radius counts a character exactly that far away (flat: height does not count), in list order.
TEST_F(AIUtilityRolesTest, TheRadiusSearchCountsTheBoundaryAndKeepsListOrder) {
    Role* self = Live("Self", {0, 0, 0});
    Role* onRadius = Live("OnRadius", {3, 0, 4});
    Role* high = Live("High", {0, 6, 2});
    Live("Beyond", {3, 0, 4.01f});
    Live("Dead", {1, 0, 0})->IsDead = true;
    EXPECT_EQ(Raw(AIUtility::FindAllRoleByRadius(self, All(), 5)), (std::vector<Role*>{onRadius, high}));
    EXPECT_TRUE(AIUtility::FindAllRoleByRadius(nullptr, All(), 5).empty());
}

// The nearest reachable character wins: a nearer one standing past the arena's edge, where no complete
// path leads, is passed over; when the nearest reachable one is beyond maxDistance there is none.
TEST_F(AIUtilityRolesTest, TheNearestWithAPathSkipsUnreachableNearerOnes) {
    Role* self = Live("Self", {0, 0, 12});
    Role* overTheEdge = Live("OverTheEdge", {0, 0, 14.5f});
    Role* reachable = Live("Reachable", {0, 0, 8});
    Live("Farther", {0, 0, 3});
    engine::NavMeshPath path;
    EXPECT_EQ(AIUtility::FindNearestEnabledRole(self, All(), 40, path), reachable);
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().z, 8, 0.3f);
    EXPECT_EQ(AIUtility::FindNearestEnabledRole(self, All(), 3.9f, path), nullptr);
    EXPECT_EQ(AIUtility::FindNearestEnabledRole(nullptr, All(), 40, path), nullptr);

    // Without the path test the nearest within the distance is the one past the edge.
    EXPECT_EQ(AIUtility::FindNearestEnabledRole(self, All(), 40), overTheEdge);
    EXPECT_EQ(AIUtility::FindNearestEnabledRole(self, All(), 1.9f), nullptr);
}

// The nearest on the flat keeps the first of two at the same distance.
TEST_F(AIUtilityRolesTest, TheNearestOnTheFlatKeepsTheFirstOfEquals) {
    Role* self = Live("Self", {0, 0, 0});
    Live("Far", {6, 0, 0});
    Role* first = Live("First", {0, 9, 2});
    Live("Second", {-2, 0, 0});
    EXPECT_EQ(AIUtility::FindNearestRole(self, All()), first);
    EXPECT_EQ(AIUtility::FindNearestRole(nullptr, All()), nullptr);
}

// Attackers are the living others whose controller both targets self and intends to attack.
TEST_F(AIUtilityRolesTest, AttackersTargetSelfWithTheAttackIntention) {
    Role* self = Live("Self", {0, 0, 0});
    Role* other = Live("Other", {5, 0, 0});
    struct Case {
        const char* name;
        Role* target;
        RoleAIAction action;
        bool dead;
        bool attacker;
    };
    const Case cases[] = {
        {"attacking self", self, RoleAIAction::Attack, false, true},
        {"hiding from self", self, RoleAIAction::Hide, false, false},
        {"attacking another", other, RoleAIAction::Attack, false, false},
        {"dead", self, RoleAIAction::Attack, true, false},
    };
    std::vector<Role*> expected;
    for (const Case& c : cases) {
        Role* role = Live(c.name, {1, 0, 1});
        role->rAI->targetRole = c.target;
        role->rAI->aiAction = c.action;
        role->IsDead = c.dead;
        if (c.attacker) {
            expected.push_back(role);
        }
    }
    self->rAI->targetRole = self;
    self->rAI->aiAction = RoleAIAction::Attack;
    EXPECT_EQ(Raw(AIUtility::FindAtkTargetRoles(self, All())), expected);
}

// The sort writes each distance into the controller, orders nearest first within the radius and keeps
// only the first of two at the same distance.
TEST_F(AIUtilityRolesTest, SortingOrdersByDistanceAndDropsLaterEquals) {
    Role* self = Live("Self", {0, 0, 0});
    Role* far = Live("Far", {0, 0, 6});
    Role* near = Live("Near", {2, 0, 0});
    Live("SameAsNear", {0, 0, -2});
    Live("Beyond", {0, 0, 9});
    Live("Dead", {1, 0, 0})->IsDead = true;
    EXPECT_EQ(AIUtility::SortOtherRolesByDistance(All(), self, 8), (std::vector<Role*>{near, far}));
    EXPECT_NEAR(far->rAI->tempDistance, 6, 1e-5f);
    EXPECT_EQ(RoleDistanceCompare{}.Compare(far, near), 1);
    EXPECT_EQ(RoleDistanceCompare{}.Compare(near, far), -1);
    EXPECT_EQ(RoleDistanceCompare{}.Compare(near, near), 0);

    Role* target = nullptr;
    EXPECT_TRUE(AIUtility::FindTargetRole(All(), self, 8, target));
    EXPECT_EQ(target, near);
    EXPECT_FALSE(AIUtility::FindTargetRole(All(), self, 1, target));
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(AIUtility::SortOtherRolesByDistance(All(), nullptr, 8).empty());
}

// The chance of swapping grows with the distance gained, from the shipped constants.
TEST_F(AIUtilityRolesTest, TheSwapChanceGrowsWithTheDistanceGained) {
    LoadTables({"SDConstant"});
    Role* self = Live("Self", {0, 0, 0});
    Role* origin = Live("Origin", {10, 0, 0});
    Role* near = Live("Near", {4, 0, 0});
    const float base = StaticData::SDConstant::GetFloat("AIChangeTargetPercent").value();
    const float ratio = StaticData::SDConstant::GetFloat("AIChangeTargetDisRatio").value();
    EXPECT_NEAR(AIUtility::GetChangeTargetRolePercent(origin, near, self), base + 6 * ratio, 1e-5f);
    EXPECT_NEAR(AIUtility::GetChangeTargetRolePercent(near, origin, self), base - 6 * ratio, 1e-5f);
    EXPECT_EQ(AIUtility::GetChangeTargetRolePercent(nullptr, near, self), 0);
}

// The edge attack target is the first seen without a wall and reachable that stands nearer an edge
// than self: one behind the rock pile and one farther from the edge are passed over.
TEST_F(AIUtilityRolesTest, TheEdgeTargetIsVisibleReachableAndNearerTheEdge) {
    Role* self = Live("Self", {8, 0, 0});
    Role* inner = Live("Inner", {0, 0, 1});
    Role* behindRock = Live("BehindRock", {13, 0, 0});
    Role* open = Live("Open", {0, 0, 12});
    engine::NavMeshPath path;
    const std::vector<engine::Ref<Role>> all{inner, behindRock, open};
    EXPECT_EQ(AIUtility::FindEdgeAtkRole(self, all, path), open);
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    const std::vector<engine::Ref<Role>> none{inner, behindRock};
    EXPECT_EQ(AIUtility::FindEdgeAtkRole(self, none, path), nullptr);
    EXPECT_EQ(AIUtility::FindEdgeAtkRole(nullptr, all, path), nullptr);
}

} // namespace
} // namespace Zor
