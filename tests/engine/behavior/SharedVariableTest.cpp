/*
 * Checks how the variables declared in a tree asset reach its tasks and the game. The tests build
 * a tree from JSON, then read and write its variables by name through the component, and tick it
 * where the tasks themselves have to act. They cover sharing between tasks, reading of initial
 * values, refusal of wrong types and names, weakly held objects, and the separation of two
 * components that use one asset.
 */
#include "TreeFixture.h"

#include "../core/LogCapture.h"

using namespace engine;
using namespace engine::behavior;

namespace {

class SharedVariableTest : public behavior_test::TreeFixture {
protected:
    // Two counting tasks bound to the tree's "count" and "limit"; the second has values of its own.
    std::string CountingTree() const {
        // {"shared": name} ties a field to a tree variable, while a bare value stays with the
        // task: the first task's limit follows the variable, 3 at the start, and the second's is a
        // fixed 100. "seen" has no value and so starts as an empty list.
        return Tree(R"({"type": "Sequence", "children": [
            {"type": "FieldsAction", "fields": {"counter": {"shared": "count"}, "limit": {"shared": "limit"},
                "target": {"shared": "self"}, "mask": ["Ground", "Wall"], "speed": 2.5, "steps": 7,
                "loud": true, "tag": "first", "offset": [1, 2, 3], "mode": "Hide"}},
            {"type": "FieldsAction", "fields": {"counter": {"shared": "count"}, "limit": 100}}]})",
                    R"({"self": {"type": "SharedObject", "value": null},
                        "count": {"type": "SharedInt", "value": 0},
                        "limit": {"type": "SharedInt", "value": 3},
                        "where": {"type": "SharedVector3", "value": [0, 1, 0]},
                        "seen": {"type": "SharedObjectList"},
                        "name": {"type": "SharedString", "value": "wolf"},
                        "brave": {"type": "SharedBool", "value": true},
                        "range": {"type": "SharedFloat", "value": 1.5}})");
    }
};

TEST_F(SharedVariableTest, TasksBoundToOneVariableShareItsValueAndTheGameReadsIt) {
    BehaviorTree* tree = MakeTree(CountingTree());
    tree->Tick();
    ASSERT_NE(tree->GetVariable<SharedInt>("count"), nullptr);
    // Both tasks add one to the same variable: the first sees 1 below 3, the second 2 below 100,
    // so the sequence goes through and leaves 2.
    EXPECT_EQ(tree->GetVariable<SharedInt>("count")->Value, 2);
    tree->Tick();
    // The first task raises the count to 3, which is no longer below its limit of 3. It fails and
    // the sequence stops before the second task can make it 4.
    EXPECT_EQ(tree->GetVariable<SharedInt>("count")->Value, 3);
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Failure);

    // Values written from outside reach the bound tasks at the next tick: the first compares 1
    // with 10, the second 2 with 100, and both succeed.
    EXPECT_TRUE(tree->SetVariableValue("limit", 10));
    EXPECT_TRUE(tree->SetVariableValue("count", 0));
    tree->Tick();
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Success);
}

TEST_F(SharedVariableTest, InitialValuesAndFieldValuesOfEveryTypeAreRead) {
    BehaviorTree* tree = MakeTree(CountingTree());
    ASSERT_NE(tree->GetVariable("where"), nullptr);
    EXPECT_EQ(tree->GetVariable<SharedVector3>("where")->Value, glm::vec3(0, 1, 0));
    EXPECT_EQ(tree->GetVariable<SharedString>("name")->Value, "wolf");
    EXPECT_TRUE(tree->GetVariable<SharedBool>("brave")->Value);
    EXPECT_FLOAT_EQ(tree->GetVariable<SharedFloat>("range")->Value, 1.5f);
    EXPECT_TRUE(tree->GetVariable<SharedObjectList>("seen")->Value.empty());

    // The built task is reached through the trace of a tick.
    tree->Tick();
    // Entry 0 is the root sequence and entry 1 its first child. The trace holds a pointer to a
    // base type, so the cast is needed to read the test task's fields.
    const auto* first = dynamic_cast<const behavior_test::FieldsAction*>(tree->lastTick().entries()[1].task);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->speed, 2.5f);
    EXPECT_EQ(first->steps, 7);
    EXPECT_TRUE(first->loud);
    EXPECT_EQ(first->tag, "first");
    EXPECT_EQ(first->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(first->mode, behavior_test::TestMode::Hide);
    // The fixture names layer 8 "Ground" and layer 9 "Wall", so the list of names becomes 256 +
    // 512 = 768.
    EXPECT_EQ(first->mask->Value, (1 << 8) | (1 << 9));
}

TEST_F(SharedVariableTest, AnObjectVariableHoldsItsObjectWeakly) {
    BehaviorTree* tree = MakeTree(CountingTree());
    GameObject* enemy = GameObject::Create("Enemy");
    ASSERT_TRUE(tree->SetVariableValue("self", enemy));
    EXPECT_EQ(tree->GetVariable<SharedObject>("self")->ToString(), "Enemy");
    // The variable does not keep the object alive. Once it is destroyed, get() answers null
    // instead of an old pointer, and the text changes from the object's name to "null".
    Runtime::Get().DestroyNow(enemy);
    EXPECT_EQ(tree->GetVariable<SharedObject>("self")->Value.get(), nullptr);
    EXPECT_EQ(tree->GetVariable<SharedObject>("self")->ToString(), "null");
}

TEST_F(SharedVariableTest, AValueOfTheWrongTypeOrAnUnknownNameIsRefusedWithALogLine) {
    BehaviorTree* tree = MakeTree(CountingTree());
    ASSERT_NE(tree->GetVariable("count"), nullptr);
    LogCapture log;
    // A float is not cut down to an int: 2.5 is refused outright, and the last check shows that
    // the count is still 0.
    EXPECT_FALSE(tree->SetVariableValue("count", 2.5f));
    EXPECT_TRUE(log.Contains("variable 'count' is a SharedInt"));
    EXPECT_FALSE(tree->SetVariableValue("self", std::string("me")));
    EXPECT_TRUE(log.Contains("variable 'self' is a SharedObject"));
    EXPECT_FALSE(tree->SetVariableValue("nothing", 1));
    EXPECT_TRUE(log.Contains("has no variable 'nothing'"));
    EXPECT_EQ(tree->GetVariable<SharedInt>("count")->Value, 0);
}

TEST_F(SharedVariableTest, ARegisteredSharedTypeOfTheProgramTakesItsOwnValues) {
    // The type name in this JSON is found because TestTasks.cpp registers SharedTestObject under
    // it.
    BehaviorTree* tree =
        MakeTree(Tree(R"({"type": "Sequence"})", R"({"body": {"type": "SharedTestObject"}})"));
    GameObject* body = GameObject::Create("Body");
    ASSERT_TRUE(tree->SetVariableValue("body", body));
    EXPECT_EQ(tree->GetVariable<behavior_test::SharedTestObject>("body")->Value.get(), body);
    EXPECT_EQ(tree->GetVariable("body")->ToString(), "Body");
}

TEST_F(SharedVariableTest, TextSetsAStringVariable) {
    BehaviorTree* tree = MakeTree(CountingTree());
    // A string literal arrives as a character pointer, not a std::string, and must still be
    // accepted for a SharedString.
    ASSERT_TRUE(tree->SetVariableValue("name", "rooster"));
    EXPECT_EQ(tree->GetVariable<SharedString>("name")->Value, "rooster");
}

TEST_F(SharedVariableTest, EachComponentGetsVariablesOfItsOwn) {
    BehaviorTree* first = MakeTree(CountingTree());
    auto* second = GameObject::Create("Other")->AddComponent<BehaviorTree>();
    // Both components use the very same asset object. The count set to 5 on the first stays 0 on
    // the second, so values live with the component and not in the asset.
    second->SetExternalBehavior(first->externalBehavior());
    ASSERT_TRUE(first->SetVariableValue("count", 5));
    ASSERT_NE(second->GetVariable("count"), nullptr);
    EXPECT_EQ(second->GetVariable<SharedInt>("count")->Value, 0);
}

} // namespace
