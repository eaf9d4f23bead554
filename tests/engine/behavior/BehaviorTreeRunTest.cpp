/*
 * Runs small trees of scripted leaves tick by tick and checks the root's answer, read from the
 * trace of the last tick, against the journal in which the leaves note the hooks they receive. The
 * fixture builds the trees from JSON and leaves the manager on manual update, so a tree moves when
 * a test ticks it. Building a tree that starts when enabled already writes Awake lines to the
 * shared journal, so a test that compares the whole journal clears it first or expects those
 * lines.
 */
#include "TreeFixture.h"

#include "../core/LogCapture.h"

using namespace engine;
using namespace engine::behavior;
using behavior_test::journal;

namespace {

using Journal = std::vector<std::string>;

class BehaviorTreeRunTest : public behavior_test::TreeFixture {};

TEST_F(BehaviorTreeRunTest, SequenceStopsAtTheFirstFailureAndSelectorAtTheFirstSuccess) {
    BehaviorTree* sequence =
        MakeTree(Tree(Parent("Sequence", {Leaf("a", "S"), Leaf("b", "F"), Leaf("c", "S")})));
    journal.clear();
    sequence->Tick();
    EXPECT_EQ(RootAnswer(*sequence), TaskStatus::Failure);
    // The failure of b ends the run before c starts, yet the restart that follows a finished run
    // goes to all three children, c included.
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update", "b.End", "a.Restart",
                                "b.Restart", "c.Restart"}));

    // The mirror case: the failure of a moves the selector on to b, whose success ends the run, so
    // the journal comes out the same as for the sequence.
    BehaviorTree* selector =
        MakeTree(Tree(Parent("Selector", {Leaf("a", "F"), Leaf("b", "S"), Leaf("c", "S")})));
    journal.clear();
    selector->Tick();
    EXPECT_EQ(RootAnswer(*selector), TaskStatus::Success);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update", "b.End", "a.Restart",
                                "b.Restart", "c.Restart"}));
}

TEST_F(BehaviorTreeRunTest, ARunningChildIsResumedAtTheNextTickWithoutRerunningEarlierOnes) {
    // The letters of b answer Running twice and then Success, so one run of the sequence spans
    // three ticks.
    BehaviorTree* tree =
        MakeTree(Tree(Parent("Sequence", {Leaf("a", "S"), Leaf("b", "RRS"), Leaf("c", "S")})));
    journal.clear();
    tree->Tick();
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Running);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.End", "b.Start", "b.Update"}));
    journal.clear();
    tree->Tick();
    // A resumed child gets another Update but no second Start, and a, which has finished, is not
    // asked again.
    EXPECT_EQ(journal, (Journal{"b.Update"}));
    journal.clear();
    tree->Tick();
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Success);
    EXPECT_EQ(journal, (Journal{"b.Update", "b.End", "c.Start", "c.Update", "c.End", "a.Restart", "b.Restart",
                                "c.Restart"}));
}

TEST_F(BehaviorTreeRunTest, AFinishedTreeStartsOverFromItsRootAndWakesItsTasksOnce) {
    // The leaf keeps its place in its letters when the tree starts over, so the first run takes F
    // and the second takes S.
    BehaviorTree* tree = MakeTree(Tree(Parent("Selector", {Leaf("a", "FS")})));
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    journal.clear();
    tree->Tick();
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Failure);
    tree->Tick();
    EXPECT_EQ(RootAnswer(*tree), TaskStatus::Success);
    // Each run brings its own Start, End and Restart, while the Awake seen before the first tick
    // does not come back.
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.End", "a.Restart", "a.Start", "a.Update", "a.End",
                                "a.Restart"}));
}

// One row of the decorator table. An empty childAnswers builds the decorator without a child, and
// the length of rootAnswers also sets how many ticks the case runs.
struct DecoratorCase {
    const char* name;
    std::string decorator;
    std::string fields;
    std::string childAnswers;
    std::vector<TaskStatus> rootAnswers;
};

TEST_F(BehaviorTreeRunTest, DecoratorsChangeWhatTheirChildAnswers) {
    using enum TaskStatus;
    // A repeater spends one tick on each run of its child and answers Running until the last: a
    // count of 3 over a succeeding child gives Running, Running, Success. A child with a single
    // letter repeats it, so "S" is enough for any number of runs.
    const DecoratorCase cases[] = {
        {"inverter flips success", "Inverter", "{}", "S", {Failure}},
        {"inverter flips failure", "Inverter", "{}", "F", {Success}},
        {"inverter keeps running", "Inverter", "{}", "RS", {Running, Failure}},
        {"return success hides a failure", "ReturnSuccess", "{}", "F", {Success}},
        {"return success waits for its child", "ReturnSuccess", "{}", "RF", {Running, Success}},
        {"until failure runs until its child fails",
         "UntilFailure",
         "{}",
         "SSF",
         {Running, Running, Success}},
        {"repeater runs its child count times",
         "Repeater",
         R"({"count": 3})",
         "S",
         {Running, Running, Success}},
        {"repeater ignores failures by default", "Repeater", R"({"count": 2})", "F", {Running, Success}},
        {"repeater can end on a failure",
         "Repeater",
         R"({"count": 5, "endOnFailure": true})",
         "SF",
         {Running, Failure}},
        {"repeater for ever never ends",
         "Repeater",
         R"({"count": 1, "repeatForever": true})",
         "S",
         {Running, Running, Running}},
        {"a childless inverter inverts the missing child's failure", "Inverter", "{}", "", {Success}},
    };
    for (const DecoratorCase& c : cases) {
        // Names the row in a failure message, since all rows share the same expectation below.
        SCOPED_TRACE(c.name);
        std::vector<std::string> children;
        if (!c.childAnswers.empty()) {
            children.push_back(Leaf("child", c.childAnswers));
        }
        BehaviorTree* tree = MakeTree(Tree(Parent(c.decorator, children, c.fields)));
        std::vector<TaskStatus> answers;
        for (size_t i = 0; i < c.rootAnswers.size(); ++i) {
            tree->Tick();
            answers.push_back(RootAnswer(*tree));
        }
        EXPECT_EQ(answers, c.rootAnswers);
    }
}

TEST_F(BehaviorTreeRunTest, TreesTickEachFrameUnlessTheManagerIsOnManualUpdate) {
    BehaviorTree* tree = MakeTree(Tree(Leaf("a", "S")));
    BehaviorManager::SetUpdateManual(false);
    journal.clear();
    Runtime::Get().Frame(0.02f);
    Runtime::Get().Frame(0.02f);
    // The leaf succeeds at once and the tree starts over by itself, so two frames give two
    // updates.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 2);

    // Manual update cuts the tree off from the frame, but a direct Tick still runs it.
    BehaviorManager::SetUpdateManual(true);
    journal.clear();
    Runtime::Get().Frame(0.02f);
    EXPECT_TRUE(journal.empty());
    tree->Tick();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.Update"), 1);
}

TEST_F(BehaviorTreeRunTest, ATreeThatDoesNotStartWhenEnabledRunsOnlyOnceEnabledAndStopsItsRunningTask) {
    BehaviorTree* tree = MakeTree(Tree(Leaf("a", "R")), false);
    // With starting switched off, a tick does nothing, and even Awake waits until the behaviour is
    // enabled.
    tree->Tick();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(tree->isRunning());

    tree->EnableBehavior();
    tree->Tick();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.Start", "a.Update"}));
    journal.clear();
    tree->gameObject()->GetComponent<BehaviorTree>()->SetEnabled(false);
    // Disabling the component ends the running leaf straight away, without a tick. No Restart
    // follows, because the run was cut off and did not finish.
    EXPECT_EQ(journal, (Journal{"a.End"}));
    EXPECT_FALSE(tree->isRunning());
}

TEST_F(BehaviorTreeRunTest, ClearingTheAssetStopsTheTreeAndANewAssetRunsInItsPlace) {
    BehaviorTree* tree = MakeTree(Tree(Leaf("old", "R")));
    tree->Tick();
    journal.clear();
    tree->SetExternalBehavior(nullptr);
    EXPECT_EQ(journal, (Journal{"old.End"}));
    tree->Tick();
    EXPECT_FALSE(tree->isRunning());

    // Setting the asset wakes its tasks at once, so the journal is cleared after this call to
    // leave just the hooks of the tick.
    tree->SetExternalBehavior(LoadTree("Replacement", Tree(Leaf("new", "S"))));
    journal.clear();
    tree->Tick();
    EXPECT_EQ(journal, (Journal{"new.Start", "new.Update", "new.End", "new.Restart"}));
}

TEST_F(BehaviorTreeRunTest, ATaskReplacingItsOwnTreeMidTickHandsOverAtTheNextTick) {
    // Puts the second tree in the source first, so that the task can load it by path in the middle
    // of a tick.
    LoadTree("Next", Tree(Leaf("next", "S")));
    BehaviorTree* tree = MakeTree(Tree(
        Parent("Sequence", {R"({"type": "SwapTreeAction", "fields": {"next": ")" + PathOf("Next") + R"("}})",
                            Leaf("after", "S")})));
    journal.clear();
    tree->Tick();
    // The swap happens in the task's OnStart, so the new tree wakes before the swapping task's own
    // Update. The old sequence still runs to its end in this tick, but gets no Restart, as it is
    // no longer the component's tree.
    EXPECT_EQ(journal, (Journal{"next.Awake", "swap.Update", "after.Start", "after.Update", "after.End"}));
    // The trace belongs to the new tree, which has not ticked yet.
    EXPECT_TRUE(tree->lastTick().entries().empty());
    journal.clear();
    tree->Tick();
    EXPECT_EQ(journal, (Journal{"next.Start", "next.Update", "next.End", "next.Restart"}));

    // Without a "next" field the task sets no tree at all, which must leave the component stopped
    // and without an asset, even though the call comes from inside its own tick.
    BehaviorTree* cleared = MakeTree(Tree(R"({"type": "SwapTreeAction"})"));
    cleared->Tick();
    EXPECT_FALSE(cleared->isRunning());
    EXPECT_EQ(cleared->externalBehavior(), nullptr);
}

TEST_F(BehaviorTreeRunTest, TheDumpOfTheLastTickNamesEachTaskThatRanWithItsAnswer) {
    // Written out by hand because the fixture's Parent has no place for a node name. The named
    // node appears in the dump as "Choose", the unnamed leaves under their type.
    BehaviorTree* tree = MakeTree(Tree(R"({"type": "Selector", "name": "Choose", "children": [)" +
                                       Leaf("a", "F") + ", " + Leaf("b", "R") + "]}"));
    tree->Tick();
    // Capturing starts after the tick, so the one line counted below is the dump itself.
    LogCapture log;
    tree->DumpLastTick();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Fighter'"), std::string::npos);
    // Two more spaces of indent mark each level down, and the children stand in the order in which
    // they ran.
    EXPECT_NE(
        log.lines[0].find("\n  Choose: Running\n    ScriptedAction: Failure\n    ScriptedAction: Running"),
        std::string::npos)
        << log.lines[0];
}

} // namespace
