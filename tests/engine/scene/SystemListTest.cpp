/*
 * Checks that the Runtime's list of systems may change while a frame is walking through it. Each
 * NotingSystem writes its name to the shared calls list and can then run an action that adds or
 * removes another system in the middle of the pass. The tests compare the calls of that frame and
 * of the next one.
 */
#include "engine/scene/Runtime.h"
#include "engine/scene/System.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> calls;

// Notes each late-frame call, and runs an optional action from it.
class NotingSystem final : public System {
public:
    explicit NotingSystem(std::string name) : name_(std::move(name)) {}
    std::function<void()> onLateFrame;

    void OnLateFrame() override {
        // Noted before the action runs, so the caller's own entry comes ahead of any effect the
        // action has.
        calls.push_back(name_);
        if (onLateFrame) {
            onLateFrame();
        }
    }

private:
    std::string name_;
};

class SystemListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        calls.clear();
    }
    // The systems are fixture members, so the runtime is reset before they are destroyed.
    void TearDown() override { Runtime::Reset(); }

    NotingSystem first{"first"};
    NotingSystem second{"second"};
    NotingSystem third{"third"};
};

TEST_F(SystemListTest, ASystemAddedDuringAPassIsFirstCalledInTheNextOne) {
    Runtime::Get().AddSystem(&first);
    first.onLateFrame = [this] { Runtime::Get().AddSystem(&second); };
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Runtime::Get().Frame(0.01f);
    // The action runs in this frame too and adds second while it is already listed; it is still
    // called only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(SystemListTest, ASystemRemovedDuringAPassIsNotCalledAgainAndTheOthersStillAre) {
    for (NotingSystem* system : {&first, &second, &third}) {
        Runtime::Get().AddSystem(system);
    }
    // second has not had its turn yet when first removes it, and the gap must not make the pass
    // skip third.
    first.onLateFrame = [this] { Runtime::Get().RemoveSystem(&second); };
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(SystemListTest, ASystemRemovedAndAddedBackDuringAPassRunsOnceAfterTheOthers) {
    for (NotingSystem* system : {&first, &second, &third}) {
        Runtime::Get().AddSystem(system);
    }
    first.onLateFrame = [this] {
        Runtime::Get().RemoveSystem(&second);
        Runtime::Get().AddSystem(&second);
        // Makes the action run once. Otherwise the next frame would take second out and add it
        // back again, and it would miss its turn once more.
        first.onLateFrame = nullptr;
    };
    Runtime::Get().Frame(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    Runtime::Get().Frame(0.01f);
    // Adding it back puts second at the end of the list, behind third.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "second"}));
}

} // namespace
