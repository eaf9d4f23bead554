/*
 * Follows an interstitial from request to end: the wrapper is marked as showing at once, the SDK
 * is asked a second later, and an end message or the time limit frees the wrapper and calls the
 * requester back. Requests made with the last argument true must also respect the gap since the
 * previous end. The tests move game time by frames and send the SDK's end messages themselves or
 * script them beforehand.
 */
#include "AdsFixture.h"

namespace Zor {
namespace {

class InterVideoTest : public AdsFixture {
protected:
    // Ends the interstitial in progress the way the SDK does: its close, handled at the next frame.
    static void CloseInterstitial() {
        // A message waits for the next frame, so frames must run before a test may look at its
        // effect.
        Send(DorvikInterVideo::kObjectName, "OnAdClose");
        Frames(2);
    }
};

constexpr const char* kLimited = "game_jl";
constexpr const char* kFree = "game_yxz";

TEST_F(InterVideoTest, TheSdkIsAskedOneSecondAfterTheRequest) {
    MakeAdsHub();
    ads().PlayInterstitialAds(kLimited, {}, true);
    EXPECT_TRUE(log.Contains("info: [ads] show inter ads:game_jl"));
    // At 60 frames a second, 58 frames stay just short of the one-second wait and 61 are just past
    // it.
    Frames(58);
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 0);
    Frames(3);
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 1);
}

// The messages the scripted SDK sends for one interstitial, and the result the requester should
// then get.
struct InterAnswer {
    const char* name;
    std::vector<std::string> messages;
    bool success;
};

TEST_F(InterVideoTest, TheCallbackGetsTheOutcomeOfTheSdksEndMessage) {
    const InterAnswer cases[] = {
        {"closed", {"OnAdClose"}, true},
        {"clicked", {"OnAdClicked"}, true},
        {"failed", {"OnFail"}, false},
    };
    for (const InterAnswer& answer : cases) {
        SCOPED_TRACE(answer.name);
        NextCase();
        sdk.interAnswer = answer.messages;
        MakeAdsHub();
        Results results;
        ads().PlayInterstitialAds(kFree, results.Record(), false);
        // One second goes to the wait before the SDK is asked; the rest leaves frames for its
        // answer to be delivered and handled.
        Seconds(1.2);
        EXPECT_EQ(results.got, std::vector<bool>{answer.success});
        EXPECT_FALSE(inter().IsShowingAds);
    }
}

TEST_F(InterVideoTest, TheGapCountsFromTheEndOfThePreviousInterstitial) {
    MakeAdsHub();
    Results results;
    ads().PlayInterstitialAds(kLimited, results.Record(), true);
    EXPECT_TRUE(inter().IsShowingAds) << "the first one after launch always passes";
    Seconds(1.5);
    ads().PlayInterstitialAds(kLimited, results.Record(), true);
    Seconds(10);
    CloseInterstitial();
    ASSERT_EQ(results.got, std::vector<bool>{true}) << "the request while one was showing called nothing";

    // The close came 11.5 s after the first request, so a gap counted from that request would be
    // over by now. Counted from the close, 29 of the 30 s have passed and the request is refused;
    // 1.5 s later it passes.
    Seconds(DorvikInterVideo::kDefaultInterval - 1);
    ads().PlayInterstitialAds(kLimited, results.Record(), true);
    EXPECT_FALSE(inter().IsShowingAds) << "refused within the gap after the end";
    Seconds(1.5);
    EXPECT_EQ(Count("ShowInterstitial game_jl"), 1);
    ads().PlayInterstitialAds(kLimited, results.Record(), true);
    EXPECT_TRUE(inter().IsShowingAds);
    EXPECT_EQ(results.got.size(), 1u) << "a refusal calls nothing back";
}

TEST_F(InterVideoTest, ARequestWhileOneIsScheduledIsRefused) {
    MakeAdsHub();
    ads().PlayInterstitialAds(kFree, {}, false);
    Frames(10);
    Results results;
    // Passing false leaves the gap out, so the refusal comes from the scheduled interstitial
    // alone.
    ads().PlayInterstitialAds(kLimited, results.Record(), false);
    Seconds(2);
    EXPECT_EQ(sdk.calls, Calls{"ShowInterstitial game_yxz"});
    EXPECT_TRUE(results.got.empty());
}

TEST_F(InterVideoTest, OneWithoutATimeLimitRestartsTheGapOfTheNextLimitedOne) {
    MakeAdsHub();
    ads().PlayInterstitialAds(kFree, {}, false);
    Seconds(1.5);
    CloseInterstitial();
    ads().PlayInterstitialAds(kFree, {}, false);
    EXPECT_TRUE(inter().IsShowingAds) << "no gap for an unlimited placement";
    Seconds(1.5);
    CloseInterstitial();
    // The second close is 28 s back, 2 s short of the gap, although neither interstitial was
    // itself limited. The next 2.5 s take it past the 30 s.
    Seconds(DorvikInterVideo::kDefaultInterval - 2);
    ads().PlayInterstitialAds(kLimited, {}, true);
    EXPECT_FALSE(inter().IsShowingAds);
    Seconds(2.5);
    ads().PlayInterstitialAds(kLimited, {}, true);
    EXPECT_TRUE(inter().IsShowingAds);
}

TEST_F(InterVideoTest, AnSdkThatNeverEndsTheInterstitialFreesTheWrapperAfterTheTimeLimit) {
    MakeAdsHub();
    Results results;
    ads().PlayInterstitialAds(kFree, results.Record(), false);
    Seconds(AdEndTimeLimit::kSeconds - 1);
    EXPECT_TRUE(inter().IsShowingAds);
    Seconds(2);
    EXPECT_EQ(results.got, std::vector<bool>{false});
    // The whole gap passes before the late close arrives, so the next limited request could be
    // refused only if that close had restarted the gap.
    Seconds(DorvikInterVideo::kDefaultInterval + 1);
    CloseInterstitial();
    ads().PlayInterstitialAds(kLimited, results.Record(), true);
    EXPECT_TRUE(inter().IsShowingAds) << "the lost interstitial's late close restarted no gap";
    EXPECT_EQ(results.got.size(), 1u);
}

TEST_F(InterVideoTest, WithoutTheConsentTheRequestFailsAtOnce) {
    MakeAdsHub(false);
    Results results;
    ads().PlayInterstitialAds(kFree, results.Record(), false);
    // No frame has run since the request: the refusal calls back from within the call, unlike a
    // request dropped because another is in progress, which calls nothing.
    EXPECT_EQ(results.got, std::vector<bool>{false});
    Seconds(2);
    EXPECT_EQ(Count("ShowInterstitial game_yxz"), 0);
}

} // namespace
} // namespace Zor
