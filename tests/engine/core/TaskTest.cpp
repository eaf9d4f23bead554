/*
 * Runs coroutine tasks on a host component and checks in which frame, and at which point of it,
 * each kind of wait resumes. StartCoroutine runs a task up to its first wait, and Runtime::Frame
 * then carries it on from wait to wait. Tasks report through references to locals of the test,
 * which must outlive them. Other tests check that disabling, destroying or stopping ends a task at
 * its next wait.
 */
#include "engine/task/Task.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/AsyncOperation.h"
#include "engine/task/Wait.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {

class Host : public Behaviour {};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Runtime::Reset(); }

    // The default of 0.1 s makes ten frames one second of real time.
    static void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Runtime::Get().Frame(seconds);
        }
    }

    Host* host = nullptr;
};

// The coroutine keeps just the reference, not a copy, so the vector has to live until the task
// ends.
Task Steps(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
    co_await NextFrame();
    log.push_back(3);
}

TEST_F(TaskTest, FirstStepRunsAtOnceAndEachLaterStepInItsOwnFrame) {
    std::vector<int> log;
    Coroutine coroutine = host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    // The task ended in the same frame as its last step; no extra frame is needed to notice it.
    EXPECT_FALSE(coroutine.IsRunning());
}

Task WaitScaled(bool& done, float seconds) {
    co_await WaitForSeconds(seconds);
    done = true;
}

Task WaitReal(bool& done, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    done = true;
}

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
    Time::SetTimeScale(0.5f);
    bool scaledDone = false;
    bool realDone = false;
    host->StartCoroutine(WaitScaled(scaledDone, 1.0f));
    host->StartCoroutine(WaitReal(realDone, 1.0f));
    Frames(10); // 1 s real, 0.5 s scaled
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
    // Brings the total to 2 s real and 1 s scaled, the length of the scaled wait.
    Frames(10);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledWaits) {
    Time::SetTimeScale(0.0f);
    bool done = false;
    host->StartCoroutine(WaitScaled(done, 0.1f));
    // Ten seconds of real time pass against a wait of 0.1 s, so the wait can't be counting real
    // time.
    Frames(100);
    EXPECT_FALSE(done);
}

Task Forever(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

TEST_F(TaskTest, TaskOfADestroyedComponentNeverResumes) {
    int resumes = 0;
    bool done = false;
    host->StartCoroutine(Forever(resumes));
    host->StartCoroutine(WaitScaled(done, 0.5f));
    Frames(2);
    EXPECT_EQ(resumes, 2);
    Destroy(host->gameObject());
    // The task resumes once more in the frame that carries out the destroy, hence three. The timed
    // wait has seen about 0.3 s of its 0.5 s by then and is dropped with the host.
    Frames(10);
    // Asked between frames, the destroy takes effect at the end of the next one.
    EXPECT_EQ(resumes, 3);
    EXPECT_FALSE(done);
    // The tasks are removed, not just left suspended for good.
    EXPECT_EQ(Runtime::Get().tasks().runningCount(), 0u);
}

TEST_F(TaskTest, DisablingTheComponentStopsItsTasks) {
    int resumes = 0;
    host->StartCoroutine(Forever(resumes));
    host->SetEnabled(false);
    // Enabling again at once must not bring the task back; stopping is final, even with no frame
    // between the two calls.
    host->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(resumes, 0);
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    int resumes = 0;
    host->gameObject()->SetActive(false);
    Coroutine coroutine = host->StartCoroutine(Forever(resumes));
    // A refused start still returns a handle, which simply reads as not running.
    EXPECT_FALSE(coroutine.IsRunning());
}

Task Inner(std::vector<int>& log) {
    log.push_back(10);
    co_await NextFrame();
    log.push_back(11);
}

Task Outer(std::vector<int>& log) {
    log.push_back(1);
    // Starts the inner task within the same step, so 1 and 10 are both logged before any frame has
    // run.
    co_await Inner(log);
    log.push_back(2);
}

TEST_F(TaskTest, AwaitingATaskRunsItToItsEndFirst) {
    std::vector<int> log;
    host->StartCoroutine(Outer(log));
    EXPECT_EQ(log, (std::vector<int>{1, 10}));
    Frames(1);
    // The outer task goes on in the frame in which the inner one ends; handing back control costs
    // no frame.
    EXPECT_EQ(log, (std::vector<int>{1, 10, 11, 2}));
}

Task WaitForFlag(const bool& flag, bool& done) {
    // Captured by reference, so the predicate sees the test change the flag later; a copy would
    // stay false for ever.
    co_await WaitUntil([&flag] { return flag; });
    done = true;
}

// Takes the shared pointer by value, so the coroutine itself keeps the operation alive while it
// waits.
Task WaitForOperation(std::shared_ptr<AsyncOperation> operation, bool& done) {
    co_await WaitFor(operation);
    done = true;
}

Task WaitForOther(Coroutine other, bool& done) {
    co_await WaitFor(other);
    done = true;
}

TEST_F(TaskTest, PredicateOperationAndTaskWaits) {
    bool flag = false;
    bool flagDone = false;
    auto operation = std::make_shared<AsyncOperation>();
    bool operationDone = false;
    int resumes = 0;
    // A task that never ends by itself, so the wait on it can finish only through StopCoroutine.
    Coroutine forever = host->StartCoroutine(Forever(resumes));
    bool otherDone = false;
    host->StartCoroutine(WaitForFlag(flag, flagDone));
    host->StartCoroutine(WaitForOperation(operation, operationDone));
    host->StartCoroutine(WaitForOther(forever, otherDone));
    Frames(3);
    EXPECT_FALSE(flagDone || operationDone || otherDone);
    // All three waits are released between frames, and one frame must be enough to end each of
    // them. A stopped task counts as finished for whoever waits on it.
    flag = true;
    operation->Complete();
    host->StopCoroutine(forever);
    Frames(1);
    EXPECT_TRUE(flagDone);
    EXPECT_TRUE(operationDone);
    EXPECT_TRUE(otherDone);
}

class StepProbe : public Behaviour {
public:
    std::vector<const char*>* log = nullptr;
    void Update() override { log->push_back("Update"); }
    void LateUpdate() override { log->push_back("LateUpdate"); }
};

Task FrameOrder(std::vector<const char*>& log) {
    co_await WaitForFixedUpdate();
    log.push_back("AfterFixed");
    co_await NextFrame();
    log.push_back("AfterUpdate");
    co_await WaitForEndOfFrame();
    log.push_back("EndOfFrame");
}

TEST_F(TaskTest, EachWaitResumesAtItsPointOfTheFrame) {
    std::vector<const char*> log;
    auto* probe = GameObject::Create("probe")->AddComponent<StepProbe>();
    // Must be set before the first frame, because the probe's hooks write through this pointer
    // without checking it.
    probe->log = &log;
    host->StartCoroutine(FrameOrder(log));
    // Each frame is long enough for one fixed step. The first logs AfterFixed, Update and
    // LateUpdate; the second logs Update, AfterUpdate, LateUpdate and EndOfFrame, so a next-frame
    // wait resumes between the two update passes.
    Runtime::Get().Frame(0.02f);
    Runtime::Get().Frame(0.02f);
    // A next-frame wait begun during a frame's fixed step resumes in the following frame.
    EXPECT_EQ(log, (std::vector<const char*>{"AfterFixed", "Update", "LateUpdate", "Update", "AfterUpdate",
                                             "LateUpdate", "EndOfFrame"}));
}

Task SelfStopping(Host& owner, int& after) {
    co_await NextFrame();
    // Called from inside the running task, so its coroutine can't be torn down here. It runs on to
    // the next wait, which makes after 1, and the second increment is never reached.
    owner.StopAllCoroutines();
    ++after;
    co_await NextFrame();
    ++after;
}

TEST_F(TaskTest, TaskThatStopsItselfRunsToItsNextWaitThenEnds) {
    int after = 0;
    host->StartCoroutine(SelfStopping(*host, after));
    // Three frames are more than the task would need to reach its second increment if it hadn't
    // been stopped.
    Frames(3);
    EXPECT_EQ(after, 1);
}

} // namespace
