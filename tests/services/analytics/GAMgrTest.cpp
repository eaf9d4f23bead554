/*
 * Checks how the queue between the game's events and the publisher SDK paces, holds and drops
 * them. Events enter through the queue itself or through the event producer, and running frames
 * hands them to the scripted SDK one per sending interval. Without consent they stay queued and
 * the interval does not count. The scripted call list and the queue's contents are the two places
 * where the tests look for an event.
 */
#include "AnalyticsFixture.h"

#include "data/archives/PlayerArchive.h"

#include <algorithm>

namespace Zor {
namespace {

using GAMgrTest = AnalyticsTest;

// The frame (counted from 1) at which each call reached the SDK, over that many frames.
std::vector<int> CallFrames(ScriptedPublisherSdk& sdk, int frames) {
    std::vector<int> at;
    for (int frame = 1; frame <= frames; ++frame) {
        const size_t before = sdk.calls.size();
        engine::Runtime::Get().Frame(AnalyticsTest::kFrame);
        // Adds the frame number once per call, so two calls in frame 121 would show as {121, 121}
        // and a quiet frame adds nothing.
        at.insert(at.end(), sdk.calls.size() - before, frame);
    }
    return at;
}

TEST_F(GAMgrTest, ABurstLeavesInOrderOneEventEveryTwoSecondsAndTheLabelStaysBehind) {
    StartPlayer("secondBattle");
    queue().SendEventWithAttr("totalBattleCnt", R"({"totalCnt":"4"})");
    queue().SendEventWithLabel("firstEnterGame", "");
    queue().SendEventWithLabel("finishFristBattleGuide", "tutorial");
    ASSERT_EQ(queue().queue().size(), 3u);
    EXPECT_EQ(queue().queue()[1].content, "default") << "an empty label is queued as \"default\"";
    EXPECT_FALSE(queue().queue()[1].isAttr);

    const std::vector<int> at = CallFrames(sdk, 60 * 10);
    EXPECT_EQ(sdk.calls, (Calls{R"(SendEventWithAttr totalBattleCnt {"totalCnt":"4"})", "SendEvent firstEnterGame",
                                "SendEvent finishFristBattleGuide"}))
        << "id-only events reach the SDK without their label";
    ASSERT_EQ(at.size(), 3u);
    // Measures the first wait from the start of the run, because a new queue holds its first event
    // for an interval too.
    int last = 0;
    for (int frame : at) {
        const float waited = (frame - last) * kFrame;
        // The wait has to exceed the interval: with two seconds at 60 frames a second, 121 frames
        // pass and 120 do not.
        EXPECT_GT(waited, GAMgr::kSendInterval) << "at frame " << frame;
        EXPECT_LE(waited, GAMgr::kSendInterval + 2 * kFrame) << "at frame " << frame;
        last = frame;
    }
}

TEST_F(GAMgrTest, AfterAQuietSpellTheNextEventLeavesAtTheNextFrame) {
    StartPlayer("secondBattle");
    // The waiting time runs on while the queue is empty, so five quiet seconds leave the next
    // event nothing to wait for.
    Frames(60 * 5);
    queue().SendEventWithLabel("Cup", "");
    EXPECT_EQ(CallFrames(sdk, 1), std::vector<int>{1});
    queue().SendEventWithLabel("Cup", "");
    EXPECT_EQ(CallFrames(sdk, 60), std::vector<int>{}) << "the interval starts again at every event";
}

TEST_F(GAMgrTest, NothingLeavesBeforeTheConsentAndTheQueuedEventsFollowIt) {
    StartPlayer("secondBattle", 0, true);
    ASSERT_FALSE(PlayerArchive::privacy());
    events().SendCup(40);
    events().SendBasketball(2);
    Frames(60 * 20);
    EXPECT_EQ(sdk.calls, Calls{});
    EXPECT_FALSE(queue().inited());
    EXPECT_EQ(queue().queue().size(), 2u);

    PlayerArchive::AgreePrivacy();
    Frames(1);
    EXPECT_TRUE(queue().inited());
    EXPECT_EQ(sdk.calls, Calls{}) << "the interval counts from the consent, not from launch";
    EXPECT_EQ(Drain(), (Calls{R"(SendEventWithAttr Cup {"data":"40"})", R"(SendEventWithAttr basketball {"data":"2"})"}));
}

TEST_F(GAMgrTest, AFullQueueDropsNewEventsWithOneWarningAndKeepsTheOldest) {
    StartPlayer("secondBattle", 0, true);
    // Removes the start-up lines, so the count below covers just this test's overflow.
    log_.lines.clear();
    for (size_t i = 0; i < GAMgr::kMaxQueued + 10; ++i) {
        queue().SendEventWithAttr("BridgeCnt", std::to_string(i));
    }
    ASSERT_EQ(queue().queue().size(), GAMgr::kMaxQueued);
    // Contents are numbered from 0, so this last entry shows that the ten newest events were
    // refused.
    EXPECT_EQ(queue().queue().back().content, std::to_string(GAMgr::kMaxQueued - 1));
    const auto warnings = std::count_if(log_.lines.begin(), log_.lines.end(), [](const std::string& line) {
        return line.find("warning: [GA] the analytics queue holds") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);

    PlayerArchive::AgreePrivacy();
    // Long enough for one event but not for two, which frees exactly one place.
    Frames(kFramesPerEvent);
    EXPECT_EQ(sdk.calls, Calls{"SendEventWithAttr BridgeCnt 0"});
    queue().SendEventWithAttr("BridgeCnt", "again");
    EXPECT_EQ(queue().queue().back().content, "again") << "room again, events are taken again";
}

TEST_F(GAMgrTest, WithoutTheBridgeTheTakenEventIsDropped) {
    StartPlayer("secondBattle");
    hub->dorvikMgr->Activity = nullptr;
    events().SendCup(40);
    EXPECT_EQ(Drain(), Calls{});
    // An empty queue shows that the event was taken out and not kept for a later bridge.
    EXPECT_TRUE(queue().queue().empty());
}

} // namespace
} // namespace Zor
