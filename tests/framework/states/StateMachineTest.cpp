/*
 * Drives a state machine whose states and change hook all append to one trace, so the order of
 * their calls can be compared as a list of strings. Build makes a new machine with states 1, 2 and
 * 3; SetUp runs it, and the table test runs it again for each row so that no row inherits a
 * current state. Build does not empty the trace, which is why the table test clears it after the
 * preparing switches.
 */
#include "framework/states/StateMachine.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Framework {
namespace {

class TracedState : public StateBase {
public:
    TracedState(int id, std::vector<std::string>* trace) : StateBase(id), trace(trace) {}

    void OnEnter() override { trace->push_back(std::to_string(stateId()) + " enter"); }
    void OnExit() override { trace->push_back(std::to_string(stateId()) + " exit"); }
    void OnUpdate(float dt) override {
        // std::to_string writes a float with six decimals, so a step of 0.5 appears in the trace
        // as "0.500000".
        trace->push_back(std::to_string(stateId()) + " update " + std::to_string(dt));
    }
    bool CheckStateCanChange(int nextStateId) override { return nextStateId != refuses; }

    std::vector<std::string>* trace;
    // No state has the id -1, so by default a state agrees to any change the tests ask for.
    int refuses = -1;
};

// A state that is not a TracedState, needed to show that a lookup by type fails when the id exists
// but the type differs.
class OtherState : public StateBase {
public:
    using StateBase::StateBase;
};

class TracedMachine : public StateMachine {
public:
    std::vector<std::string>* trace = nullptr;

protected:
    void OnStateChanged() override { trace->push_back("changed"); }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { Build(false); }

    // A machine with states 1, 2 and 3; state 2 may refuse to be left for 3.
    void Build(bool twoRefusesThree) {
        machine = std::make_unique<TracedMachine>();
        machine->trace = &trace;
        // These pointers belong to the machine just replaced, so they are dropped before the new
        // states are added.
        states.clear();
        for (int id : {1, 2, 3}) {
            auto state = std::make_shared<TracedState>(id, &trace);
            // The condition groups as (id == 2 && twoRefusesThree), so states 1 and 3 keep -1
            // whatever the flag says.
            state->refuses = id == 2 && twoRefusesThree ? 3 : -1;
            // The raw pointer is taken before the shared pointer is moved into the machine. State
            // id n sits at index n - 1.
            states.push_back(state.get());
            machine->RegisterState(id, std::move(state));
        }
    }

    std::unique_ptr<TracedMachine> machine;
    std::vector<TracedState*> states;
    std::vector<std::string> trace;
};

TEST_F(StateMachineTest, SetNextStateFollowsItsRules) {
    // `before` lists the switches made first, and `trace` holds what the last call alone adds. The
    // three ids are read after that call; -1 stands for no state.
    struct Case {
        const char* name;
        std::vector<int> before;
        int stateId;
        bool force;
        bool twoRefusesThree;
        std::vector<std::string> trace;
        int cur;
        int last;
        int next;
    };
    // The request and the current state can differ. When 2 refuses 3, the current id stays 2 but
    // nextStateId is 3. For the unregistered id 5, state 2 is still exited, the current id becomes
    // -1, and the last and next ids keep their earlier values 1 and 2.
    const Case cases[] = {
        {"the first switch exits nothing", {}, 2, false, false, {"2 enter", "changed"}, 2, -1, 2},
        {"a switch exits, enters, then reports",
         {2},
         3,
         false,
         false,
         {"2 exit", "3 enter", "changed"},
         3,
         2,
         3},
        {"an unregistered id leaves no state", {1, 2}, 5, false, false, {"2 exit"}, -1, 1, 2},
        {"a refusal changes nothing but the request", {2}, 3, false, true, {}, 2, -1, 3},
        {"the current state again is ignored", {2}, 2, false, false, {}, 2, -1, 2},
        {"forced re-entry exits and enters it",
         {2},
         2,
         true,
         false,
         {"2 exit", "2 enter", "changed"},
         2,
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.twoRefusesThree);
        for (int id : c.before) {
            machine->SetNextState(id);
        }
        trace.clear();
        machine->SetNextState(c.stateId, c.force);
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(machine->curStateId(), c.cur);
        EXPECT_EQ(machine->lastStateId(), c.last);
        EXPECT_EQ(machine->nextStateId, c.next);
    }
}

TEST_F(StateMachineTest, ANewMachineHasNoStates) {
    EXPECT_EQ(machine->curStateId(), -1);
    EXPECT_EQ(machine->lastStateId(), -1);
    // With no current state, Update and Clear have nothing to call and must leave the trace empty.
    machine->Update(0.1f);
    machine->Clear();
    EXPECT_TRUE(trace.empty());
}

TEST_F(StateMachineTest, ClearExitsAndKeepsTheLastState) {
    machine->SetNextState(1);
    machine->SetNextState(2);
    machine->Update(0.5f);
    machine->Clear();
    machine->Update(0.5f);
    // The second Update adds no line because Clear has already left state 2. Clear also does not
    // move 2 into lastStateId, which still names the state before it.
    EXPECT_EQ(trace, (std::vector<std::string>{"1 enter", "changed", "1 exit", "2 enter", "changed",
                                               "2 update 0.500000", "2 exit"}));
    EXPECT_EQ(machine->curStateId(), -1);
    EXPECT_EQ(machine->lastStateId(), 1);
}

TEST_F(StateMachineTest, GetStateChecksTheIdAndTheType) {
    machine->RegisterState(4, std::make_shared<OtherState>(4));
    // Index 1 holds the state with id 2.
    EXPECT_EQ(machine->GetState<TracedState>(2), states[1]);
    EXPECT_EQ(machine->GetState<TracedState>(4), nullptr);
    engine::Log::SetQuiet(true);
    EXPECT_EQ(machine->GetState(9), nullptr);
    engine::Log::SetQuiet(false);
}

} // namespace
} // namespace Framework
