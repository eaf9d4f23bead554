/*
 * Drives the banner calls of the ads manager against a scripted SDK and compares the recorded SDK
 * calls. A banner request reaches the SDK at once, while a large banner request first checks the
 * match count and then waits, so those tests advance frames between request and check. The match
 * count lives on the main object and has to be set before the request.
 */
#include "AdsFixture.h"

#include <set>

namespace Zor {
namespace {

using BannerTest = AdsFixture;

TEST_F(BannerTest, AForcedRequestReplacesTheBannerAndAnUnforcedOneOnlyShowsWhenNoneShows) {
    MakeAdsHub();
    ads().StartBannerAds(false, "banner");
    ads().StartBannerAds(false, "banner");
    ads().StartBannerAds(true, "banner");
    ads().HideBannerAds();
    ads().StartBannerAds(false, "banner");
    // The second unforced request adds no call because a banner already shows. The forced one
    // shows again without a hide first, and after the hide an unforced request works once more.
    EXPECT_EQ(sdk.calls,
              (Calls{"ShowBanner banner", "ShowBanner banner", "HideBanner", "ShowBanner banner"}));
    EXPECT_TRUE(dorvik().bannerVideo->isShowing);
}

TEST_F(BannerTest, WithoutTheConsentNoBannerIsShownOrHidden) {
    MakeAdsHub(false);
    main->CurGameCount = 2;
    ads().StartBannerAds(true, "banner");
    ads().StartHDBannerAds();
    ads().HideBannerAds();
    Seconds(DorvikMgr::kHDBannerDelay + 1);
    EXPECT_EQ(sdk.calls, Calls{});
}

struct Cadence {
    const char* extra;
    // The match counts from 0 to 9 at which the large banner is due.
    std::set<int> due;
};

TEST_F(BannerTest, TheLargeBannersCadenceComesFromTheSdksExtraParameter) {
    // The text is first match, "#", step: "1#3" gives 1, 4, 7, and a step of 0 leaves just the
    // first match. A negative first match still counts from itself, so "-2#3" passes -2 and lands
    // on 1, 4, 7. Text that is not exactly two numbers falls back to the default, each even count
    // from 2.
    const Cadence cases[] = {
        {"3#0", {3}},
        {"0#-1", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"1#3", {1, 4, 7}},
        {"", {2, 4, 6, 8}},
        {"3", {2, 4, 6, 8}},
        {"3#x", {2, 4, 6, 8}},
        {"1#2#3", {2, 4, 6, 8}},
        {"#", {2, 4, 6, 8}},
        {"-2#3", {1, 4, 7}},
    };
    MakeAdsHub();
    for (const Cadence& cadence : cases) {
        SCOPED_TRACE(cadence.extra);
        sdk.extraParams = cadence.extra;
        for (int count = 0; count < 10; ++count) {
            main->CurGameCount = count;
            EXPECT_EQ(ads().CanShowHDBanner(), cadence.due.contains(count)) << "match " << count;
        }
    }
    EXPECT_TRUE(sdk.calls.front() == "GetExtraParams banner_hd");
}

TEST_F(BannerTest, WithoutTheBridgeTheDefaultCadenceHolds) {
    main = engine::GameObject::Create("Game")->AddComponent<Main>();
    MakeHub(true);
    main->CurGameCount = 4;
    EXPECT_TRUE(ads().CanShowHDBanner());
    main->CurGameCount = 3;
    EXPECT_FALSE(ads().CanShowHDBanner());
}

TEST_F(BannerTest, TheLargeBannerComesForcedFifteenSecondsAfterTheRequestWhenDue) {
    MakeAdsHub();
    main->CurGameCount = 1;
    ads().StartHDBannerAds();
    Seconds(DorvikMgr::kHDBannerDelay + 1);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0) << "not due at the first match";

    main->CurGameCount = 2;
    ads().StartBannerAds(true, "banner");
    ads().StartHDBannerAds();
    Seconds(DorvikMgr::kHDBannerDelay - 0.5);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0);
    ads().HideBannerAds();
    Seconds(1);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 1) << "forced over the banner; hiding does not cancel it";
}

TEST_F(BannerTest, ANewRequestOrAStopCancelsThePendingLargeBanner) {
    MakeAdsHub();
    main->CurGameCount = 2;
    ads().StartHDBannerAds();
    Seconds(10);
    ads().StartHDBannerAds();
    Seconds(10);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0) << "the second request started the wait anew";
    // 26 s have passed since the first request but 16 s since the second, which is the wait that
    // counts.
    Seconds(6);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 1);

    ads().StartHDBannerAds();
    Seconds(5);
    ads().StopHDBannerAds();
    ads().StopHDBannerAds();
    Seconds(DorvikMgr::kHDBannerDelay);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 1);
}

TEST_F(BannerTest, TheStopWorksWithoutTheConsent) {
    MakeAdsHub();
    main->CurGameCount = 2;
    ads().StartHDBannerAds();
    // The consent is taken back while the large banner is pending, so a stop that checked for
    // consent would leave it to appear.
    hub->usePrivacy = true;
    hub->askConsent = true;
    ads().StopHDBannerAds();
    Seconds(DorvikMgr::kHDBannerDelay + 1);
    EXPECT_EQ(Count("ShowBanner banner_hd"), 0);
}

} // namespace
} // namespace Zor
