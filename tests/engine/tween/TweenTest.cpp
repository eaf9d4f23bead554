/*
 * Runs tweens on a target object frame by frame and checks the values they give it against sums
 * worked out by hand. Tweens creates them, Runtime::Frame moves them on, and Frames() supplies
 * time in steps of 0.1 s unless told otherwise, so ten frames make up a one-second tween. The
 * runtime and the tween system are both shared, so the fixture clears both around each test.
 */
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        TweenSystem::Get().Clear();
        object = GameObject::Create("Target");
    }
    void TearDown() override {
        TweenSystem::Get().Clear();
        Runtime::Reset();
    }
    static void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Runtime::Get().Frame(seconds);
        }
    }

    GameObject* object = nullptr;
};

TEST_F(TweenTest, ScaledTweensStopWithTimeAndUnscaledOnesDoNot) {
    Time::SetTimeScale(0);
    Transform* t = object->transform();
    auto scaled = Tweens::LocalMove(t, {10, 0, 0}, 1);
    scaled->SetEase(Ease::Linear);
    auto* group = object->AddComponent<CanvasGroup>();
    auto unscaled = Tweens::Fade(group, 0, 1);
    unscaled->SetEase(Ease::Linear).SetUpdate(true);
    // Half a second of unscaled time: the fade has gone from 1 to 0.5, while the scaled move has
    // received no time at all.
    Frames(5);
    EXPECT_EQ(t->localPosition().x, 0);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // Ten frames at half speed give the move 10 × 0.1 × 0.5 = 0.5 s, so x is 5; the fade has had
    // 1.5 s and is over.
    Frames(10);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
    EXPECT_FALSE(unscaled->IsActive());
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(TweenTest, DelaysEasesLoopsAndCompletion) {
    auto* rect = object->AddComponent<RectTransform>();
    int completed = 0;
    auto tween = Tweens::AnchorPos(rect, {100, 0}, 1);
    tween->SetDelay(0.5f).SetEase(Ease::InQuad).OnComplete([&completed] { ++completed; });
    Frames(5);
    EXPECT_EQ(rect->anchoredPosition().x, 0);
    // The first five frames went into the delay. Halfway through the tween InQuad gives 0.5² =
    // 0.25, so x is 25.
    Frames(5);
    EXPECT_NEAR(rect->anchoredPosition().x, 25, 1e-2f);
    Frames(6);
    EXPECT_EQ(rect->anchoredPosition().x, 100);
    EXPECT_EQ(completed, 1);
    Frames(5);
    EXPECT_EQ(completed, 1);

    // A yoyo of two loops ends where it started.
    auto yoyo = Tweens::AnchorPos(rect, {0, 0}, 1);
    yoyo->SetEase(Ease::Linear).SetLoops(2, Tween::LoopType::Yoyo);
    // From 100 to 0 in the first second, then half of the way back: 50.
    Frames(15);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-2f);
    Frames(10);
    EXPECT_EQ(rect->anchoredPosition().x, 100);

    // A curve must start at 0 and end at 1, even if it overshoots in between as OutBack does, or
    // the value would jump at either end.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::InElastic,
                      Ease::OutBounce, Ease::InOutExpo, Ease::InOutSine}) {
        EXPECT_NEAR(Easing::Evaluate(ease, 0), 0, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1), 1, 1e-5f);
    }
}

TEST_F(TweenTest, StartValuesAreReadWhenTheTweenStarts) {
    Transform* t = object->transform();
    auto tween = Tweens::LocalMove(t, {10, 0, 0}, 1);
    tween->SetDelay(0.2f).SetEase(Ease::Linear);
    // Set during the delay. The 0.7 s below leave 0.5 s of movement, from 4 to 4 + 0.5 × 6 = 7; a
    // start read at creation would give 5.
    t->SetLocalPosition({4, 0, 0});
    Frames(7);
    EXPECT_NEAR(t->localPosition().x, 7, 1e-3f);
}

TEST_F(TweenTest, ATweenOnADestroyedTargetEndsWithoutCompleting) {
    bool completed = false;
    auto tween = Tweens::Scale(object->transform(), {2, 2, 2}, 1);
    tween->OnComplete([&completed] { completed = true; });
    Frames(2);
    Destroy(object);
    Frames(20);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenSystem::Get().runningCount(), 0u);
}

TEST_F(TweenTest, KillCanCompleteOrNot) {
    Transform* t = object->transform();
    int completed = 0;
    auto first = Tweens::LocalMove(t, {10, 0, 0}, 1);
    first->OnComplete([&completed] { ++completed; });
    // Kill(true) puts the target at its end value and calls OnComplete at once, with no frame run
    // in between.
    first->Kill(true);
    EXPECT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(completed, 1);
    auto second = Tweens::LocalMove(t, {0, 0, 0}, 1);
    second->OnComplete([&completed] { ++completed; });
    Frames(2);
    // Returns how many tweens it stopped; the first has already ended and isn't counted. Here the
    // value stays where it was and OnComplete isn't called.
    EXPECT_EQ(Tweens::Kill(t), 1);
    const float stopped = t->localPosition().x;
    Frames(20);
    EXPECT_EQ(t->localPosition().x, stopped);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ATweenStartedFromACompletionFirstMovesInTheNextFrame) {
    Transform* t = object->transform();
    std::shared_ptr<Tween> next;
    auto first = Tweens::LocalMove(t, {1, 0, 0}, 0.1f);
    first->SetEase(Ease::Linear).OnComplete([&next, t] {
        next = Tweens::LocalMove(t, {11, 0, 0}, 1);
        next->SetEase(Ease::Linear);
    });
    Frames(1);
    ASSERT_TRUE(next);
    EXPECT_EQ(t->localPosition().x, 1);
    // One step of the new tween: 1 + 10 × 0.1 = 2. Had it also moved in the frame that created it,
    // x would be 3 by now.
    Frames(1);
    EXPECT_NEAR(t->localPosition().x, 2, 1e-4f);
}

TEST_F(TweenTest, SequencesAndDelayedCallsRunOnOneTimeline) {
    Transform* t = object->transform();
    std::vector<std::string> log;
    auto sequence = Tweens::NewSequence();
    auto move = Tweens::LocalMove(t, {10, 0, 0}, 1);
    move->SetEase(Ease::Linear);
    auto grow = Tweens::Scale(t, {3, 3, 3}, 0.5f);
    grow->SetEase(Ease::Linear);
    // On the sequence's timeline the move takes 0 to 1 s, the joined scale 0 to 0.5 s beside it
    // and the interval 1 to 1.5 s; the callback comes at 1.5 s, just before OnComplete.
    sequence->Append(move).Join(grow).AppendInterval(0.5f).AppendCallback(
        [&log] { log.push_back("called"); });
    sequence->OnComplete([&log] { log.push_back("done"); });
    Tweens::DelayedCall(
        1.0f, [&log] { log.push_back("delayed"); }, true);
    EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);

    Frames(5);
    EXPECT_NEAR(t->localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(t->localScale().x, 3, 1e-3f);
    EXPECT_TRUE(log.empty());
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"delayed"}));
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"delayed", "called", "done"}));
    EXPECT_EQ(t->localPosition().x, 10);
}

} // namespace
