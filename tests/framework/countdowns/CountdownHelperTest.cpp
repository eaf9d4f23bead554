/*
 * Drives countdowns one pass at a time and checks in which pass their callbacks arrive, with what
 * time left, and when an id can be used. Pass numbers each step and sets the time scale so that
 * one frame moves the countdowns by a chosen amount; the recorders store the pass number or the
 * time left. A registration takes effect in the next pass, so most tests register, run passes and
 * then compare the records. Callbacks are tied to an owner object, which has to be alive for them
 * to come.
 */
#include "framework/countdowns/CountdownHelper.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Framework {
namespace {

// Receives countdown callbacks as a scene object would; the log it writes to outlives it.
class Receiver : public engine::Behaviour {
public:
    // The two markers tell the callbacks apart in the log: -1 for the end, -2 for a per-second
    // call.
    void OnEnd(const std::any&) { log->push_back(-1); }
    void OnSecond(float) { log->push_back(-2); }

    std::vector<int>* log = nullptr;
};

class CountdownHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        helper = engine::GameObject::Create("Main")->AddComponent<CountdownHelper>();
        helper->Init(200);
        owner = engine::GameObject::Create("Owner")->AddComponent<Receiver>();
    }

    // One frame whose pass advances the countdowns by exactly dt. The runtime caps a frame's length,
    // so the time scale carries the step; both factors are exact in binary.
    void Pass(float dt) {
        // Counted before the frame runs, so a callback in the first pass records 1.
        ++passes;
        // A step of 0.5 gives a scale of 2 and a step of 0 gives 0, which holds time still while
        // frames still run.
        engine::Time::SetTimeScale(dt / kFrame);
        engine::Runtime::Get().Frame(kFrame);
    }
    void Passes(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            Pass(dt);
        }
    }

    // Records the pass in which the end callback came.
    CountdownCallback EndRecorder() {
        // The fixture's owner is attached to the callback, so these records stop if a test
        // destroys that object.
        return {owner, [this](const std::any&) { ends.push_back(passes); }};
    }
    CountdownUpdateCallback SecondRecorder() {
        return {owner, [this](float left) { seconds.push_back(left); }};
    }

    static constexpr float kFrame = 0.25f;

    CountdownHelper* helper = nullptr;
    Receiver* owner = nullptr;
    int passes = 0;
    std::vector<int> ends;
    std::vector<float> seconds;
};

TEST_F(CountdownHelperTest, PassesCallBackByTheWholeSecondAndThePeriod) {
    struct Case {
        const char* name;
        float seconds;
        int repeatTime;
        bool infinity;
        float step;
        int passes;
        std::vector<float> secondCalls;
        std::vector<int> endPasses;
        bool liveAfter;
    };
    // In the first case 2.0 falls to 1.5, 1.0, 0.5 and 0: the whole part changes at 1.5 and 0.5,
    // and the end comes in pass 4. In the second, 1.0 falls by 0.3 to -0.2 in pass 4 and reloads
    // to a full 1.0; carrying the overshoot would start at 0.8 and end in pass 7 instead of 8. The
    // step from 0.4 to -0.1 makes no call because whole seconds are cut toward zero, not rounded
    // down.
    const Case cases[] = {
        {"per-second only when the whole second changes", 2.0f, 1, false, 0.5f, 5, {1.5f, 0.5f}, {4}, false},
        {"each reload drops the overshoot", 1.0f, 3, false, 0.3f, 14, {0.7f, 0.7f, 0.7f}, {4, 8, 12}, false},
        {"a repeat count below 1 runs once", 1.0f, 0, false, 0.5f, 6, {0.5f}, {2}, false},
        {"infinity ignores the repeat count",
         1.0f,
         1,
         true,
         0.5f,
         8,
         {0.5f, 0.5f, 0.5f, 0.5f},
         {2, 4, 6, 8},
         true},
        {"no time left ends in the first pass", 0.0f, 1, false, 0.5f, 3, {}, {1}, false},
        {"0.4 to -0.1 crosses no whole second", 0.4f, 1, false, 0.5f, 2, {}, {1}, false},
        {"time scale 0 holds every countdown", 1.0f, 1, false, 0.0f, 10, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world and helper for every case.
        SetUp();
        // SetUp builds a new world but leaves the fixture's records alone, so they are emptied
        // here for each case.
        passes = 0;
        ends.clear();
        seconds.clear();
        const int id =
            helper->Regist(c.seconds, EndRecorder(), {}, c.repeatTime, SecondRecorder(), c.infinity);
        Passes(c.passes, c.step);

        EXPECT_EQ(ends, c.endPasses);
        ASSERT_EQ(seconds.size(), c.secondCalls.size());
        for (size_t i = 0; i < seconds.size(); ++i) {
            EXPECT_NEAR(seconds[i], c.secondCalls[i], 1e-5f) << "per-second call " << i;
        }
        EXPECT_EQ(helper->GetData(id) != nullptr, c.liveAfter);
    }
}

TEST_F(CountdownHelperTest, AnIdIsNotLiveUntilThePassAfterItsRegistration) {
    const int id = helper->Regist(1.0f, EndRecorder());
    EXPECT_EQ(id, 1);
    // Until a pass has taken the registration in, Remove refuses the id, and the next two calls
    // have no effect on the countdown.
    EXPECT_FALSE(helper->Remove(id));
    helper->ChangeTime(id, -5.0f);
    helper->RegisterUpdateAction(id, SecondRecorder());
    EXPECT_EQ(helper->GetResumeTime(id), 0.0f);
    EXPECT_EQ(helper->GetData(id), nullptr);

    Pass(0.5f);
    // Had the earlier ChangeTime been kept, 5.5 would be left here.
    EXPECT_FLOAT_EQ(helper->GetResumeTime(id), 0.5f);
    Pass(0.5f);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_TRUE(seconds.empty());
    // Countdown 1 has ended, yet the next id is 2: numbering goes on and does not fall back to the
    // freed id.
    EXPECT_EQ(helper->Regist(1.0f, EndRecorder()), 2);
}

TEST_F(CountdownHelperTest, RemovingFromItsOwnCallbackSilencesTheRest) {
    bool sawItEnded = false;
    // Declared ahead of the call because the callback captures it by reference; the value is set
    // by the time a pass runs the callback.
    int id = -1;
    id = helper->Regist(1.0f,
                        {owner,
                         [&](const std::any&) {
                             ends.push_back(passes);
                             EXPECT_TRUE(helper->Remove(id));
                             auto data = helper->GetData(id);
                             sawItEnded = data && data->isEnd;
                         }},
                        {}, 3);
    // Eight passes cover 4 s, enough for all three periods, which would have ended in passes 2, 4
    // and 6. Just the first end is recorded.
    Passes(8, 0.5f);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_TRUE(sawItEnded);
    EXPECT_EQ(helper->GetData(id), nullptr);

    // Removed from its per-second callback, the end callback of the same step never comes.
    const int quiet =
        helper->Regist(1.0f, EndRecorder(), {}, 1, {owner, [&](float) { helper->Remove(quiet); }});
    // This one step crosses a whole second and also uses up the time, so both callbacks are due.
    // The per-second one runs first and removes the countdown.
    Pass(1.0f);
    EXPECT_EQ(ends, std::vector<int>{2});
    EXPECT_EQ(helper->GetData(quiet), nullptr);
}

TEST_F(CountdownHelperTest, ACountdownEndedInThisPassIsVisibleUntilTheNextApply) {
    // The two end in the same pass; whichever calls back second finds the other ended but still there.
    int first = -1;
    int second = -1;
    std::vector<bool> otherEnded;
    // Takes the other id by reference, since the second id is not known yet when the first
    // countdown is registered.
    auto lookAt = [&](const int& other) {
        return CountdownCallback(owner, [&](const std::any&) {
            auto data = helper->GetData(other);
            ASSERT_NE(data, nullptr);
            otherEnded.push_back(data->isEnd);
        });
    };
    first = helper->Regist(0.5f, lookAt(second));
    second = helper->Regist(0.5f, lookAt(first));
    Pass(0.5f);
    // Which of the two calls back first is left open, so the answers are sorted before they are
    // compared.
    std::sort(otherEnded.begin(), otherEnded.end());
    EXPECT_EQ(otherEnded, (std::vector<bool>{false, true}));
    EXPECT_EQ(helper->GetData(first), nullptr);
    EXPECT_EQ(helper->GetData(second), nullptr);
}

TEST_F(CountdownHelperTest, ChangeTimeMovesOnlyTheCurrentPeriod) {
    const int id = helper->Regist(1.0f, EndRecorder(), {}, 2);
    Pass(0.5f);
    // The amount is subtracted, so -5 lengthens the countdown: 0.5 left becomes 5.5. That takes 11
    // more passes and ends in pass 12; the second period is 1.0 again and ends in pass 14.
    helper->ChangeTime(id, -5.0f);
    EXPECT_FLOAT_EQ(helper->GetResumeTime(id), 5.5f);
    Passes(13, 0.5f);
    EXPECT_EQ(ends, (std::vector<int>{12, 14}));
}

TEST_F(CountdownHelperTest, ARegistrationFromACallbackWaitsForTheNextPass) {
    helper->Regist(0.0f, {owner, [&](const std::any&) {
                              ends.push_back(passes);
                              helper->Regist(0.0f, EndRecorder());
                          }});
    Passes(3, 0.5f);
    // The inner countdown has no time left either, so running it in the pass that registered it
    // would give 1 twice.
    EXPECT_EQ(ends, (std::vector<int>{1, 2}));
}

TEST_F(CountdownHelperTest, PerSecondCallbacksRunInTheOrderTheyWereAdded) {
    std::vector<char> order;
    const int id = helper->Regist(2.0f, EndRecorder(), {}, 1, {owner, [&](float) { order.push_back('a'); }});
    // Makes the id live, which RegisterUpdateAction needs. The step from 2.0 to 1.75 already calls
    // 'a', so the record is cleared afterwards.
    Pass(0.25f);
    order.clear();
    helper->RegisterUpdateAction(id, {owner, [&](float) { order.push_back('b'); }});
    Pass(1.0f);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

TEST_F(CountdownHelperTest, ClearEndsEverythingAndIdsStartAgain) {
    helper->Regist(1.5f, EndRecorder());
    helper->Regist(1.5f, EndRecorder(), {}, 1, SecondRecorder(), true);
    // Takes both countdowns in before the clear. Going from 1.5 to 1.25 crosses no whole second,
    // so no per-second call is recorded.
    Pass(0.25f);
    helper->Clear();
    const int id = helper->Regist(
        0.5f, {owner, [&](const std::any& param) { ends.push_back(std::any_cast<int>(param)); }}, 7);
    EXPECT_EQ(id, 1);
    // Two seconds are more than the 1.25 the cleared countdowns had left, so a survivor would show
    // up in the records. The 7 is the parameter given at registration.
    Passes(4, 0.5f);
    EXPECT_EQ(ends, std::vector<int>{7});
    EXPECT_TRUE(seconds.empty());
}

TEST_F(CountdownHelperTest, IdsStayDistinctWhenARegistrationIsPendingAcrossClear) {
    helper->Regist(1.0f, EndRecorder());
    Pass(0.25f);
    const int pending = helper->Regist(2.0f, EndRecorder());
    helper->Clear();
    // Id 1 belonged to an ended countdown and is free again; id 2 is still held by the pending one.
    const int reused = helper->Regist(3.0f, EndRecorder());
    const int skipped = helper->Regist(4.0f, EndRecorder());
    EXPECT_EQ(pending, 2);
    EXPECT_EQ(reused, 1);
    EXPECT_EQ(skipped, 3);
    Pass(0.5f);
    // The total times show that each id leads to its own countdown, and that the pending one came
    // through the clear.
    EXPECT_FLOAT_EQ(helper->GetData(pending)->totalTimer, 2.0f);
    EXPECT_FLOAT_EQ(helper->GetData(reused)->totalTimer, 3.0f);
    EXPECT_FLOAT_EQ(helper->GetData(skipped)->totalTimer, 4.0f);
    Passes(7, 0.5f);
    // One pass ran before these were taken in, so 2, 3 and 4 s at 0.5 a pass end in passes 5, 7
    // and 9.
    EXPECT_EQ(ends, (std::vector<int>{5, 7, 9}));
}

TEST_F(CountdownHelperTest, ADestroyedReceiverIsNeverCalled) {
    std::vector<int> received;
    auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    receiver->log = &received;
    // Its first step crosses no whole second, so nothing is due before the destroy takes effect.
    const int id =
        helper->Regist(1.5f, Bind<&Receiver::OnEnd>(receiver), {}, 1, Bind<&Receiver::OnSecond>(receiver));
    engine::Destroy(receiver->gameObject());
    // With a living receiver, these passes would bring a per-second call at 0.5 and then the end.
    // The countdown itself is dropped as well.
    Passes(3, 0.5f);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(helper->GetData(id), nullptr);
}

TEST_F(CountdownHelperTest, CountdownsRunOnAcrossSceneLoads) {
    helper->Regist(1.0f, EndRecorder(), {}, 1, {}, true);
    // The owner must outlive the scene it was made in, or its callback would no longer be called
    // after the load.
    engine::DontDestroyOnLoad(owner->gameObject());
    engine::Runtime::Get().ReplaceActiveScene("Next");
    Passes(2, 0.5f);
    EXPECT_EQ(ends, std::vector<int>{2});
}

} // namespace
} // namespace Framework
