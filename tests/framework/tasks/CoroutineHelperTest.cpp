/*
 * Checks how named hosts run coroutines, survive a scene change and are looked up after being
 * stopped or destroyed. DoFunc runs a task's first step at once, so a counter reads 1 before any
 * frame, and each later Frame call adds one until the task ends. Comparing counters after a known
 * number of frames therefore shows which tasks are still running. SetUp resets the runtime, and
 * the tests use different host names so that they don't meet each other's hosts.
 */
#include "framework/tasks/CoroutineHelper.h"
#include "framework/tasks/CoroutineMono.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Framework {
namespace {

// Counts once at once, then once a frame until it has counted `steps` times.
engine::Task CountSteps(int& counter, int steps) {
    for (int i = 0; i < steps; ++i) {
        // The wait comes before the second and later counts, not after the last one, so a task of
        // 3 steps ends on the second frame after its start.
        if (i > 0) {
            co_await engine::NextFrame();
        }
        ++counter;
    }
}

size_t ObjectsNamed(const std::string& name) {
    size_t count = 0;
    for (engine::Scene* scene : engine::Runtime::Get().loadedScenes()) {
        // Looks at the root objects of the loaded scenes; an object with a parent is not counted.
        const auto& roots = scene->GetRootGameObjects();
        count += static_cast<size_t>(std::count_if(roots.begin(), roots.end(),
                                                   [&](engine::GameObject* o) { return o->name == name; }));
    }
    return count;
}

class CoroutineHelperTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Reset(); }
    void Frame() { engine::Runtime::Get().Frame(1 / 60.0f); }

    CoroutineHelper& hosts = CoroutineHelper::instance();
};

TEST_F(CoroutineHelperTest, OneNameMakesOnePersistentHost) {
    int first = 0;
    int second = 0;
    hosts.DoFunc("Ads", CountSteps(first, 3));
    hosts.DoFunc("Ads", CountSteps(second, 3));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ObjectsNamed("Ads_CouroutineMono"), 1u);
    CoroutineMono* host = hosts.GetCoroutineMono("Ads");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->scene(), &engine::Runtime::Get().persistentScene());

    // A host in the active scene would go away with it and the counters would stay at 1. From the
    // persistent scene the tasks go on for two more frames, 1 + 1 + 1 = 3.
    engine::Runtime::Get().ReplaceActiveScene("Next");
    Frame();
    Frame();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
}

TEST_F(CoroutineHelperTest, StopCoroutineStopsOnlyTheTaskGiven) {
    int stopped = 0;
    int running = 0;
    engine::Coroutine handle = hosts.DoFunc("Login", CountSteps(stopped, 3));
    hosts.DoFunc("Login", CountSteps(running, 3));
    // An empty handle and a name with no host must both be harmless: neither call may stop a task
    // under "Login".
    hosts.StopCoroutine("Login", engine::Coroutine());
    hosts.StopCoroutine("NeverUsed", handle);
    hosts.StopCoroutine("Login", handle);
    Frame();
    // The stopped task keeps its first count, while its neighbour on the same host takes one more
    // step in the frame.
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(running, 2);
}

TEST_F(CoroutineHelperTest, StopAllForgetsTheNameButLeavesTheObject) {
    int counter = 0;
    hosts.DoFunc("Home_Coroutine", CountSteps(counter, 3));
    hosts.StopAllCouroutine("Home_Coroutine");
    Frame();
    EXPECT_EQ(counter, 1);
    // The name no longer leads to a host once everything under it has been stopped.
    EXPECT_EQ(hosts.GetCoroutineMono("Home_Coroutine"), nullptr);

    hosts.DoFunc("Home_Coroutine", CountSteps(counter, 1));
    EXPECT_EQ(ObjectsNamed("Home_Coroutine_CouroutineMono"), 2u);
}

TEST_F(CoroutineHelperTest, StoppingAllAndReusingTheNameKeepsOneHostObject) {
    int counter = 0;
    for (int round = 0; round < 4; ++round) {
        hosts.DoFunc("Battle_Coroutine", CountSteps(counter, 2));
        hosts.StopAllCouroutine("Battle_Coroutine");
        Frame();
    }
    hosts.DoFunc("Battle_Coroutine", CountSteps(counter, 2));
    Frame();
    EXPECT_EQ(ObjectsNamed("Battle_Coroutine_CouroutineMono"), 1u);
    // Four stopped rounds give one count each; the last task counts at its start and again in the
    // frame after it.
    EXPECT_EQ(counter, 4 + 2) << "the stopped tasks ran their first step only";
}

TEST_F(CoroutineHelperTest, ADestroyedHostIsMadeAgain) {
    int counter = 0;
    hosts.DoFunc("AudioClip", CountSteps(counter, 1));
    engine::Destroy(hosts.GetCoroutineMono("AudioClip")->gameObject());
    Frame();
    // The lookup must give null for a destroyed host, not a pointer to the object that is gone.
    EXPECT_EQ(hosts.GetCoroutineMono("AudioClip"), nullptr);

    hosts.DoFunc("AudioClip", CountSteps(counter, 2));
    Frame();
    // One count from the first task, then two from the new one: at its start and in the following
    // frame.
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(ObjectsNamed("AudioClip_CouroutineMono"), 1u);
}

} // namespace
} // namespace Framework
