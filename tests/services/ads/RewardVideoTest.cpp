/*
 * Checks that a rewarded video calls its requester back once, with true only if the reward arrived
 * before the end was handled. The SDK is asked within the request itself, its messages are handled
 * at later frames, and a time limit ends a video for which no end message comes. Unless a test
 * scripts an answer, the video stays in progress until the test sends the messages by hand.
 */
#include "AdsFixture.h"

namespace Zor {
namespace {

using RewardVideoTest = AdsFixture;

struct RewardAnswer {
    const char* name;
    std::vector<std::string> messages;
    bool rewarded;
};

TEST_F(RewardVideoTest, TheResultIsWhetherTheRewardCameBeforeTheEndWasHandled) {
    // The end is not settled the moment the close arrives: a reward delivered in the same frame
    // still counts, whichever comes first. A failure after the reward doesn't take it back either.
    const RewardAnswer cases[] = {
        {"reward, then close", {"OnReward", "OnAdClose"}, true},
        {"close, then reward in the same frame", {"OnAdClose", "OnReward"}, true},
        {"reward, then failure", {"OnReward", "OnFail"}, true},
        {"close without reward", {"OnAdClose"}, false},
        {"failure", {"OnFail"}, false},
    };
    for (const RewardAnswer& answer : cases) {
        SCOPED_TRACE(answer.name);
        NextCase();
        sdk.rewardAnswer = answer.messages;
        MakeAdsHub();
        Results results;
        ads().PlayRewardAds(results.Record());
        EXPECT_EQ(sdk.calls, Calls{"ShowRewardVideo"});
        EXPECT_TRUE(results.got.empty()) << "the SDK's messages come at the next frame";
        Frames(2);
        EXPECT_EQ(results.got, std::vector<bool>{answer.rewarded});
        EXPECT_FALSE(reward().IsShowingAds);
        // The same answer is scripted for this video, so a wrapper that stayed busy would show up
        // as a missing SDK call and a missing second result.
        ads().PlayRewardAds(results.Record());
        EXPECT_EQ(Count("ShowRewardVideo"), 2) << "the wrapper is free for the next video";
        Frames(2);
        EXPECT_EQ(results.got.size(), 2u);
    }
}

TEST_F(RewardVideoTest, ASecondRequestWhileOneIsInProgressIsDroppedWithoutACallback) {
    MakeAdsHub();
    Results first;
    Results second;
    ads().PlayRewardAds(first.Record());
    ads().PlayRewardAds(second.Record());
    EXPECT_EQ(Count("ShowRewardVideo"), 1);
    Send(DorvikRewardVideo::kObjectName, "OnReward");
    Send(DorvikRewardVideo::kObjectName, "OnAdClose");
    Frames(2);
    EXPECT_EQ(first.got, std::vector<bool>{true});
    // The dropped requester hears nothing, not even false, and the reward goes to the first one
    // alone.
    EXPECT_TRUE(second.got.empty());
    EXPECT_TRUE(log.Contains("info: [ads] start showing reward video:True"));
}

TEST_F(RewardVideoTest, ARewardThatArrivesAfterAResumeStillPays) {
    MakeAdsHub();
    Results results;
    ads().PlayRewardAds(results.Record());
    // The resume falls in the middle of the wait, with seconds on both sides, so an end triggered
    // by it, at once or a little later, would be seen before the reward is sent.
    Seconds(5);
    engine::Runtime::Get().ApplicationPause(true);
    engine::Runtime::Get().ApplicationPause(false);
    Seconds(5);
    EXPECT_TRUE(reward().IsShowingAds) << "a resume does not end the video";
    Send(DorvikRewardVideo::kObjectName, "OnReward");
    Send(DorvikRewardVideo::kObjectName, "OnAdClose");
    Frames(2);
    EXPECT_EQ(results.got, std::vector<bool>{true});
}

TEST_F(RewardVideoTest, AnSdkThatNeverEndsTheVideoFreesTheWrapperAfterTheTimeLimit) {
    MakeAdsHub();
    Results results;
    ads().PlayRewardAds(results.Record());
    Seconds(AdEndTimeLimit::kSeconds - 1);
    // This request is dropped and must not start the limit anew: 2 s later the first video ends,
    // 121 s after its own start. The dropped request adds no result, so one false is all that is
    // recorded.
    ads().PlayRewardAds(results.Record());
    EXPECT_EQ(Count("ShowRewardVideo"), 1) << "still in progress before the limit";
    EXPECT_TRUE(results.got.empty());
    Seconds(2);
    EXPECT_EQ(results.got, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("warning: [ads] the reward video sent no end within 120 s: it ends now"));
    // The late end of the lost video reaches no requester, and its reward counts for no later video.
    Send(DorvikRewardVideo::kObjectName, "OnReward");
    Send(DorvikRewardVideo::kObjectName, "OnAdClose");
    Frames(2);
    EXPECT_EQ(results.got.size(), 1u);
    EXPECT_FALSE(reward().isRewarded);
    sdk.rewardAnswer = {"OnReward", "OnAdClose"};
    ads().PlayRewardAds(results.Record());
    Frames(2);
    // The false belongs to the lost video and the true to the new one; the late messages in
    // between left nothing.
    EXPECT_EQ(results.got, (std::vector<bool>{false, true}));
}

TEST_F(RewardVideoTest, WithoutTheConsentTheRequestFailsAtOnceAndWithTheBridgeOffNothingAnswers) {
    MakeAdsHub(false);
    Results refused;
    ads().PlayRewardAds(refused.Record());
    EXPECT_EQ(refused.got, std::vector<bool>{false});
    EXPECT_EQ(Count("ShowRewardVideo"), 0);

    NextCase();
    main = engine::GameObject::Create("Game")->AddComponent<Main>();
    MakeHub(true);
    Results unanswered;
    ads().PlayRewardAds(unanswered.Record());
    // Waiting beyond the time limit shows that it doesn't answer either: with the bridge off the
    // request ends at its log line.
    Seconds(AdEndTimeLimit::kSeconds + 1);
    EXPECT_TRUE(unanswered.got.empty());
    EXPECT_EQ(Count("ShowRewardVideo"), 0);
    EXPECT_TRUE(log.Contains("info: [ads] try play reward ads"));
}

} // namespace
} // namespace Zor
