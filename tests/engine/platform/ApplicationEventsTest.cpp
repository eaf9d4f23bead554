/*
 * Checks how focus, pause and quit notices travel from the runtime to behaviours. A listener
 * component writes each callback down as a short word, so a test compares the whole sequence,
 * order and repeats included. Notices are sent by calling the runtime directly, or come out of a
 * headless run that ends on a quit request. The fixture clears the quit request and the runtime
 * around each test, so that one test's quit cannot end another's run.
 */
#include "engine/core/Application.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class StateListener : public Behaviour {
public:
    std::vector<std::string> heard;

    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class ApplicationEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Application::ResetQuit();
    }
    void TearDown() override {
        Application::ResetQuit();
        Runtime::Reset();
    }

    StateListener* AddListener(const char* name) {
        auto* object = GameObject::Create(name);
        return object->AddComponent<StateListener>();
    }
};

TEST_F(ApplicationEventsTest, FocusAndPauseReachEveryLiveBehaviourButNotSwitchedOffOnes) {
    StateListener* on = AddListener("on");
    StateListener* off = AddListener("off");
    StateListener* inactive = AddListener("inactive");
    // One listener has its component switched off and the other its whole object, since either
    // alone must silence it.
    off->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    Runtime::Get().Frame(1.0f / 60.0f);

    Runtime::Get().ApplicationFocus(false);
    Runtime::Get().ApplicationPause(true);
    Runtime::Get().ApplicationPause(false);
    Runtime::Get().ApplicationFocus(true);

    EXPECT_EQ(on->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(off->heard.empty());
    EXPECT_TRUE(inactive->heard.empty());
}

TEST_F(ApplicationEventsTest, ABehaviourAddedBeforeItsFirstFrameStillHearsTheEvent) {
    // No frame runs between adding the listener and sending the event, unlike in the test above.
    StateListener* fresh = AddListener("fresh");
    Runtime::Get().ApplicationFocus(true);
    EXPECT_EQ(fresh->heard, (std::vector<std::string>{"focus"}));
}

TEST_F(ApplicationEventsTest, HeadlessRunEndingOnQuitSendsQuitOnce) {
    StateListener* listener = AddListener("listener");
    HeadlessDriver driver;
    // Run returns the number of frames it ran: all 3 when nobody asks to quit.
    EXPECT_EQ(driver.Run(3), 3);
    EXPECT_TRUE(listener->heard.empty()) << "a run that merely ran out of frames is no quit";

    Application::Quit();
    // The request is already pending, so no frame runs, yet the notice still goes out. Comparing
    // the whole list also catches a second "quit".
    EXPECT_EQ(driver.Run(3), 0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"quit"}));
}

} // namespace
