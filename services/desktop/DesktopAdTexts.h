#pragma once

#include <string>

namespace Zor {

// The words of the desktop stand-in's advertisements in the game's two languages, so that the
// stand-in speaks the language the game is played in.
struct DesktopAdTexts {
    enum class Language { Chinese, English };

    static const DesktopAdTexts& For(Language language);

    const char* rewardedTitle;
    const char* interstitialTitle;
    const char* rewardedPoster;
    const char* interstitialPoster;
    const char* close;
    const char* rewardEarned;
    const char* mayClose;
    const char* banner;
    const char* message;
    const char* buttonAd;
    // The countdowns, written around the seconds left.
    const char* rewardInBefore;
    const char* rewardInAfter;
    const char* endsInBefore;
    const char* endsInAfter;

    std::string RewardIn(int seconds) const {
        return rewardInBefore + std::to_string(seconds) + rewardInAfter;
    }
    std::string EndsIn(int seconds) const { return endsInBefore + std::to_string(seconds) + endsInAfter; }
};

} // namespace Zor
