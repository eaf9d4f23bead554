#include "tests/ai/tasks/query/QueryFixture.h"

#include "ai/tasks/query/GetAllRoleByRaidusAction.h"
#include "ai/tasks/query/GetBeAtkAction.h"
#include "ai/tasks/query/GetEdgeAtkRoleAction.h"
#include "ai/tasks/query/GetNearestRoleAction.h"
#include "ai/utility/AIUtility.h"

#include <glm/geometric.hpp>
#include <limits>

namespace Zor {
namespace {

using engine::behavior::SharedInt;
using engine::behavior::SharedObjectList;
using engine::behavior::TaskStatus;

class TargetQueriesTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        self = Stand("Self", kOpen);
    }
    Role* self = nullptr;
};

// The nearest reachable character becomes the controller's target, with its path and the length left
// along it; the target item is dropped.
TEST_F(TargetQueriesTest, NearestRoleSendsTheControllerAfterTheNearestReachableOne) {
    Role* near = Stand("Near", kOpen + glm::vec3(3, 0, 0));
    Stand("Far", kOpen + glm::vec3(0, 0, 6));
    TaskBench<GetNearestRoleAction> bench;
    bench.Object("self") = self;
    bench.Float("maxDistance") = 20;
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Object("target").get(), near);
    EXPECT_EQ(self->rAI->targetRole.get(), near);
    EXPECT_FALSE(self->rAI->targetItem);
    ASSERT_FALSE(self->rAI->tempTargetPath.corners.empty());
    EXPECT_NEAR(glm::distance(Flat(self->rAI->tempTargetPath.corners.back()), Flat(near->rAI->navPosition)),
                0, 0.3f);
    EXPECT_NEAR(bench.Float("nearestDistance"), 3, 0.3f);
}

// Without a character to ask for, or with no one within reach, the task fails and leaves the controller.
TEST_F(TargetQueriesTest, NearestRoleFailsWithoutSelfOrWithinTheDistance) {
    Stand("Other", kOpen + glm::vec3(3, 0, 0));
    struct Case {
        const char* name;
        bool characterInSelf;
        bool objectInSelf;
        float maxDistance;
    };
    const Case cases[] = {
        {"empty self", false, false, 20},
        {"self holds an object, not a character", false, true, 20},
        {"the other beyond the distance", true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskBench<GetNearestRoleAction> bench;
        if (c.characterInSelf) {
            bench.Object("self") = self;
        } else if (c.objectInSelf) {
            bench.Object("self") = self->gameObject();
        }
        bench.Float("maxDistance") = c.maxDistance;
        EXPECT_EQ(bench.Run(), TaskStatus::Failure);
        EXPECT_FALSE(self->rAI->targetRole);
        EXPECT_TRUE(self->rAI->tempTargetPath.corners.empty());
    }
}

struct KeepCase {
    const char* name;
    bool targetCompare;
    // Where the current target stands from the character, and whether it is dead.
    glm::vec3 offset;
    bool dead;
    bool mayKeep;
};

// With targetCompare the current target is kept over a nearer one when the roll beats the change chance,
// and only while it is enabled and reachable by a complete path.
TEST_F(TargetQueriesTest, NearestRoleKeepsTheCurrentTargetByChanceOnlyWhenEnabledAndReachable) {
    // Near the arena's edge, so that a current target a step outside has no path while staying near.
    const glm::vec3 at{0, 0, -11};
    self->rCurPosRoot->SetPosition(at + glm::vec3(0, kRootHeight, 0));
    self->rAI->navAgent->transform()->SetPosition(at);
    Role* near = Stand("Near", at + glm::vec3(3, 0, 0));
    const KeepCase cases[] = {
        {"compare on", true, {0, 0, 5}, false, true},
        {"compare off", false, {0, 0, 5}, false, false},
        {"current is dead", true, {0, 0, 5}, true, false},
        {"current outside the arena, no path", true, {0, 0, -3.5f}, false, false},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Role* current = Stand(c.name, at + c.offset);
        current->IsDead = c.dead;
        int kept = 0;
        constexpr int kRolls = 40;
        for (int seed = 1; seed <= kRolls; ++seed) {
            self->rAI->SetTargetRole(current);
            const float change = AIUtility::GetChangeTargetRolePercent(current, near, self);
            engine::Random::InitState(static_cast<uint32_t>(seed));
            const bool rollKeeps = engine::Random::Range(0.0f, 1.0f) > change;
            engine::Random::InitState(static_cast<uint32_t>(seed));
            TaskBench<GetNearestRoleAction> bench;
            bench.task.targetCompare = c.targetCompare;
            bench.Object("self") = self;
            bench.Float("maxDistance") = 20;
            ASSERT_EQ(bench.Run(), TaskStatus::Success);
            const bool keeps = c.mayKeep && rollKeeps;
            EXPECT_EQ(bench.Object("target").get(), keeps ? current : near) << "seed " << seed;
            EXPECT_EQ(self->rAI->targetRole.get(), keeps ? current : near);
            EXPECT_NEAR(bench.Float("nearestDistance"), keeps ? 5 : 3, 0.3f);
            kept += rollKeeps ? 1 : 0;
        }
        // The chance to change is 0.3 + (5 - 3) x 0.05 = 0.4 with the shipped constants: the rolls keep
        // the current target some of the time, so the cases that never keep it are tested.
        EXPECT_GT(kept, 0);
        EXPECT_LT(kept, kRolls);
        current->IsDead = true;
    }
}

// The characters within the radius widened by the character's own 1.5 are listed and counted.
TEST_F(TargetQueriesTest, AllRolesByRadiusWidensTheRadiusByTheCharactersOwn) {
    Role* inside = Stand("AtTheWidenedRadius", kOpen + glm::vec3(4.5f, 0, 0));
    Stand("JustBeyond", kOpen + glm::vec3(0, 0, 4.6f));
    TaskBench<GetAllRoleByRaidusAction> bench;
    bench.Object("self") = self;
    bench.Float("radius") = 3;
    EXPECT_EQ(bench.Run(), TaskStatus::Success);
    const auto& listed = bench.Var<SharedObjectList>("objList");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].get(), inside);
    EXPECT_EQ(bench.Var<SharedInt>("listCount"), 1);
}

// Without a character the list is emptied and the task fails, whether self is empty or holds another
// kind of object.
TEST_F(TargetQueriesTest, AllRolesByRadiusFailsWithAnEmptyListWithoutCharacter) {
    Stand("Near", kOpen + glm::vec3(1, 0, 0));
    for (bool objectInSelf : {false, true}) {
        SCOPED_TRACE(objectInSelf ? "an object in self" : "empty self");
        TaskBench<GetAllRoleByRaidusAction> bench;
        bench.Float("radius") = 10;
        bench.Object("self") = self;
        ASSERT_EQ(bench.Run(), TaskStatus::Success);
        bench.Object("self") = objectInSelf ? engine::Ref<engine::Object>(self->gameObject()) : nullptr;
        EXPECT_EQ(bench.Run(), TaskStatus::Failure);
        EXPECT_TRUE(bench.Var<SharedObjectList>("objList").empty());
        EXPECT_EQ(bench.Var<SharedInt>("listCount"), 0);
    }
}

// Those whose AI attacks the character are listed; one aiming elsewhere or only chasing is not.
TEST_F(TargetQueriesTest, BeAtkListsTheCharactersAttackingSelf) {
    Role* attacker = Stand("Attacker", kOpen + glm::vec3(2, 0, 0));
    attacker->rAI->targetRole = self;
    attacker->rAI->aiAction = RoleAIAction::Attack;
    Role* chaser = Stand("Chaser", kOpen + glm::vec3(-2, 0, 0));
    chaser->rAI->targetRole = self;
    chaser->rAI->aiAction = RoleAIAction::Hide;
    Role* elsewhere = Stand("Elsewhere", kOpen + glm::vec3(0, 0, 2));
    elsewhere->rAI->targetRole = chaser;
    elsewhere->rAI->aiAction = RoleAIAction::Attack;
    TaskBench<GetBeAtkAction> bench;
    bench.Object("self") = self;
    EXPECT_EQ(bench.Run(), TaskStatus::Success);
    const auto& listed = bench.Var<SharedObjectList>("list");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].get(), attacker);
    EXPECT_EQ(bench.Var<SharedInt>("listCount"), 1);

    bench.Object("self") = nullptr;
    EXPECT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Var<SharedInt>("listCount"), 0);
}

} // namespace
} // namespace Zor
