/*
 * Checks when the two message advertisements, the button one and the bottom one, reach the SDK.
 * The button one repeats on a timer until hidden and also returns on the resume after a click,
 * while the bottom one waits for the right match and returns once after each close. SDK messages
 * take effect at the next frame, so a frame runs between sending one and relying on it.
 */
#include "AdsFixture.h"

namespace Zor {
namespace {

using MessageADTest = AdsFixture;

constexpr const char* kButtonShown = "ShowMessageAdButton msg_an";
constexpr const char* kBottomShown = "ShowMessageAdOnBottom msg_tm";

TEST_F(MessageADTest, TheButtonAdvertisementIsShownAgainEveryThirtySecondsUntilHidden) {
    MakeAdsHub();
    ads().PlayMessageADRight();
    EXPECT_EQ(Count(kButtonShown), 1);
    // The checks sit half a second either side of the repeat: 29.5 s is too early, 30.5 s has the
    // second showing, and 60.5 s has the third.
    Seconds(29.5);
    EXPECT_EQ(Count(kButtonShown), 1);
    Seconds(1);
    EXPECT_EQ(Count(kButtonShown), 2);
    Seconds(30);
    EXPECT_EQ(Count(kButtonShown), 3);
    ads().HideMessageAD();
    EXPECT_EQ(Count("HideMessageAd"), 1);
    // A timer still running would have shown it about three more times in this span.
    Seconds(90);
    EXPECT_EQ(Count(kButtonShown), 3);
}

TEST_F(MessageADTest, TheBottomAdvertisementStartsTenSecondsAfterTheRequestOnlyAtTheSecondMatch) {
    MakeAdsHub();
    // None of these counts may schedule anything; the 20 s that follow outlast the wait that a
    // wrongly accepted request would have started.
    for (int count : {0, 1, 3}) {
        main->CurGameCount = count;
        ads().StartMessageADFull();
    }
    Seconds(20);
    EXPECT_EQ(Count(kBottomShown), 0);
    main->CurGameCount = 2;
    ads().StartMessageADFull();
    Seconds(DorvikMgr::kMessageADFullDelay - 0.5);
    EXPECT_EQ(Count(kBottomShown), 0);
    Seconds(1);
    EXPECT_EQ(Count(kBottomShown), 1);
    EXPECT_TRUE(message().isFullAdShow);
}

TEST_F(MessageADTest, AClosedBottomAdvertisementComesBackAfterItsWaitEvenWhenHidden) {
    MakeAdsHub();
    // Calling the wrapper directly skips the match count and the delay of the manager's request.
    dorvik().messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
    Send(DorvikMessageAD::kObjectName, "OnFullAdClose");
    Frames(1);
    // The hide comes after the close was handled, when the wait for the return is already running,
    // and must not cancel it.
    ads().HideMessageAD();
    EXPECT_FALSE(message().isFullAdShow);
    Seconds(DorvikMessageAD::kDefaultIntervalTM - 0.5);
    EXPECT_EQ(Count(kBottomShown), 1);
    Seconds(1);
    EXPECT_EQ(Count(kBottomShown), 2);
    Seconds(DorvikMessageAD::kDefaultIntervalTM + 1);
    EXPECT_EQ(Count(kBottomShown), 2) << "it comes back once per close";
}

TEST_F(MessageADTest, AClickOnTheButtonAdvertisementShowsItAnewOnResume) {
    MakeAdsHub();
    ads().PlayMessageADRight();
    Send(DorvikMessageAD::kObjectName, "OnButtonAdClick");
    // The click has to be handled before the pause, or the resume would find no click to act on.
    Frames(1);
    engine::Runtime::Get().ApplicationPause(true);
    EXPECT_EQ(Count(kButtonShown), 1);
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_EQ(Count(kButtonShown), 2);
    // This resume has no new click behind it: the first one used the click up.
    engine::Runtime::Get().ApplicationPause(false);
    EXPECT_EQ(Count(kButtonShown), 2) << "once per click";
}

TEST_F(MessageADTest, AFailedBottomAdvertisementNoLongerCountsAsShown) {
    MakeAdsHub();
    dorvik().messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
    Send(DorvikMessageAD::kObjectName, "OnFullAdFailure");
    Frames(1);
    EXPECT_FALSE(message().isFullAdShow);
}

TEST_F(MessageADTest, WithoutTheConsentNoMessageAdvertisementIsShownOrHidden) {
    MakeAdsHub(false);
    main->CurGameCount = 2;
    ads().PlayMessageADRight();
    ads().StartMessageADFull();
    ads().HideMessageAD();
    Seconds(DorvikMgr::kMessageADFullDelay + 1);
    EXPECT_EQ(sdk.calls, Calls{});
}

} // namespace
} // namespace Zor
