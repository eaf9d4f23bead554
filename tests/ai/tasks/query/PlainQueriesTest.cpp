#include "tests/ai/tasks/query/QueryFixture.h"

#include "ai/tasks/query/GetAtkInfoAction.h"
#include "ai/tasks/query/GetListIdxAction.h"
#include "ai/tasks/query/GetRangeDisAction.h"
#include "ai/tasks/query/GetResumePlayerCountAction.h"
#include "game/rules/GameRuleMng.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/behavior/BehaviorTreeAsset.h"

#include <glm/geometric.hpp>

namespace Zor {
namespace {

using engine::behavior::SharedBool;
using engine::behavior::SharedInt;
using engine::behavior::SharedObject;
using engine::behavior::SharedObjectList;
using engine::behavior::TaskStatus;

using PlainQueriesTest = QueryFixture;

// A list is walked one entry a run; past its end one run fails with no result and the walk starts
// over. An index another task pushed below zero starts it over too.
TEST_F(PlainQueriesTest, ListIdxWalksTheListThenFailsOnceAndStartsOver) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    TaskBench<GetListIdxAction> bench;
    bench.Var<SharedObjectList>("list") = {a, b};
    const engine::GameObject* expected[] = {a, b, nullptr, a, b, nullptr};
    const int indexAfter[] = {1, 2, 0, 1, 2, 0};
    for (size_t run = 0; run < std::size(expected); ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(bench.Run(), expected[run] ? TaskStatus::Success : TaskStatus::Failure);
        EXPECT_EQ(bench.Object("result").get(), expected[run]);
        EXPECT_EQ(bench.Var<SharedInt>("index"), indexAfter[run]);
    }
    bench.Var<SharedInt>("index") = -3;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    EXPECT_EQ(bench.Var<SharedInt>("index"), 0);
    bench.Var<SharedInt>("index") = 1;
    bench.task.OnBehaviorRestart();
    EXPECT_EQ(bench.Var<SharedInt>("index"), 0);
}

// Inside a tree kept running the walk goes on from tick to tick; a tree that answers every tick starts
// over each time, and so does the walk.
TEST_F(PlainQueriesTest, ListIdxInATreeStartsOverWhenTheTreeDoes) {
    const std::string walker = R"({"type": "GetListIdxAction", "fields": {"list": {"shared": "list"},
        "index": {"shared": "index"}, "result": {"shared": "result"}}})";
    const std::string variables = R"("variables": {"list": {"type": "SharedObjectList"},
        "index": {"type": "SharedInt", "value": 0}, "result": {"type": "SharedObject"}})";
    struct Case {
        const char* name;
        std::string root;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {"kept running",
         R"({"type": "Repeater", "fields": {"repeatForever": true}, "children": [)" + walker + "]}",
         {0, 1, -1, 0}},
        {"answering every tick", walker, {0, 0, 0}},
    };
    engine::GameObject* entries[] = {engine::GameObject::Create("A"), engine::GameObject::Create("B")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "{" + variables + R"(, "root": )" + c.root + "}";
        auto asset = engine::behavior::BehaviorTreeAsset::Decode("ListWalk", text);
        ASSERT_NE(asset, nullptr);
        auto* tree = engine::GameObject::Create(c.name)->AddComponent<engine::behavior::BehaviorTree>();
        tree->SetExternalBehavior(asset);
        tree->GetVariable<SharedObjectList>("list")->Value = {entries[0], entries[1]};
        ASSERT_TRUE(tree->isRunning());
        for (int entry : c.entries) {
            tree->Tick();
            EXPECT_EQ(tree->GetVariable<SharedObject>("result")->Value.get(),
                      entry < 0 ? nullptr : entries[entry]);
        }
    }
}

struct RangeCase {
    float distance;
    float minRadius;
    float maxRadius;
    float result;
};

// Beyond the outer radius the excess, inside the inner one the (negative) shortfall, between them 0;
// exactly on the outer radius the outer test comes first and gives 0, even when the radii are crossed.
TEST_F(PlainQueriesTest, RangeDisMeasuresHowFarOutsideTheBandADistanceLies) {
    const RangeCase cases[] = {
        {9, 2, 5, 4},        {5, 2, 5, 0}, {3.5f, 2, 5, 0}, {2, 2, 5, 0},
        {0.5f, 2, 5, -1.5f}, {4, 6, 3, 1}, {3, 5, 3, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.distance << " in [" << c.minRadius << ", " << c.maxRadius << "]");
        TaskBench<GetRangeDisAction> bench;
        bench.Float("distance") = c.distance;
        bench.Float("minRadius") = c.minRadius;
        bench.Float("maxRadius") = c.maxRadius;
        bench.Float("resultDis") = 99;
        EXPECT_EQ(bench.Run(), TaskStatus::Success);
        EXPECT_FLOAT_EQ(bench.Float("resultDis"), c.result);
    }
}

// The fighters of the round less the dead; none outside a round.
TEST_F(PlainQueriesTest, ResumePlayerCountCountsTheFightersStillIn) {
    TaskBench<GetResumePlayerCountAction> bench;
    bench.Var<SharedInt>("count") = 5;
    EXPECT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Var<SharedInt>("count"), 0);

    main->gameRuleMng = engine::GameObject::Create("Rules")->AddComponent<GameRuleMng>();
    for (const char* name : {"One", "Two", "Three"}) {
        main->gameResMng->mainRoles.push_back(Stand(name, kOpen));
    }
    main->gameRuleMng->deadRoleCount = 1;
    EXPECT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Var<SharedInt>("count"), 2);
    main->gameResMng->mainRoles.clear();
}

// Where the two stand and how far apart on the flat; without weapons the weapon values are left as
// they were, and without the target nothing is written.
TEST_F(PlainQueriesTest, AtkInfoMeasuresTheTwoCharacters) {
    Role* self = Stand("Self", {-6, 0, 2});
    Role* target = Stand("Target", {-2, 0, -1});
    target->rCurPosRoot->SetPosition({-2, 3, -1});
    target->longStanding = true;
    TaskBench<GetAtkInfoAction> bench;
    bench.Object("self") = self;
    bench.Object("targetRole") = target;
    bench.Float("selfAtkRadius") = -1;
    bench.Float("targetAtkRadius") = -1;
    ASSERT_EQ(bench.Run(), TaskStatus::Success);
    EXPECT_EQ(bench.Vector("selfPosition"), glm::vec3(-6, kRootHeight, 2));
    EXPECT_NEAR(glm::distance(bench.Vector("resultDir"), glm::vec3(0.8f, 0, -0.6f)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(bench.Float("resultDis"), 5);
    EXPECT_NEAR(glm::distance(bench.Vector("targetPos"), glm::vec3(-2, 0, -1)), 0, 1e-5f);
    EXPECT_TRUE(bench.Var<SharedBool>("targetLongStanding"));
    EXPECT_EQ(bench.Float("selfAtkRadius"), -1);
    EXPECT_EQ(bench.Float("targetAtkRadius"), -1);

    bench.Object("targetRole") = self->gameObject();
    bench.Float("resultDis") = 99;
    EXPECT_EQ(bench.Run(), TaskStatus::Failure);
    EXPECT_EQ(bench.Float("resultDis"), 99);
}

} // namespace
} // namespace Zor
