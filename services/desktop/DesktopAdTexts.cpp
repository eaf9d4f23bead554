/*
 * Holds the two constant word tables and picks one by language. The tables live as long as the
 * program, so the reference For returns may be kept.
 */
#include "services/desktop/DesktopAdTexts.h"

namespace Zor {

namespace {

constexpr DesktopAdTexts kChinese{
    .rewardedTitle = "激励视频",
    .interstitialTitle = "广告",
    .rewardedPoster = "替身广告\n看完即可领取奖励",
    .interstitialPoster = "替身广告",
    .close = "关闭",
    .rewardEarned = "已获得奖励",
    .mayClose = "可以关闭了",
    .banner = "横幅广告",
    .message = "信息广告",
    .buttonAd = "广告",
    .rewardInBefore = "",
    .rewardInAfter = " 秒后获得奖励",
    .endsInBefore = "",
    .endsInAfter = " 秒后结束",
};

// The initialisers must follow the order of the members in the struct, and one left out would be a
// null pointer, which RewardIn and EndsIn cannot join. With this table RewardIn(5) gives "Reward
// in 5 s".
constexpr DesktopAdTexts kEnglish{
    .rewardedTitle = "Rewarded video",
    .interstitialTitle = "Advertisement",
    .rewardedPoster = "Stand-in advertisement\nWatch it to the end for the reward",
    .interstitialPoster = "Stand-in advertisement",
    .close = "Close",
    .rewardEarned = "Reward earned",
    .mayClose = "You may close it",
    .banner = "Banner advertisement",
    .message = "Message advertisement",
    .buttonAd = "Ad",
    .rewardInBefore = "Reward in ",
    .rewardInAfter = " s",
    .endsInBefore = "Ends in ",
    .endsInAfter = " s",
};

} // namespace

const DesktopAdTexts& DesktopAdTexts::For(Language language) {
    return language == Language::Chinese ? kChinese : kEnglish;
}

} // namespace Zor
