#pragma once

#include "services/sdk/EAdsConfig.h"

#include "framework/events/Callback.h"

#include <string>

namespace Zor {

class DorvikMgr;

// The one advertisement interface of game flow and screens: rewarded videos, interstitials, banners,
// message advertisements and the resume splash. Every operation but the large banner's stop waits
// for the player's privacy consent; then it hands over to the publisher bridge, which does nothing
// while it is off. Owned by the platform hub for the run.
class AdsMgr {
public:
    using FinishedAction = Framework::Callback<bool>;

    // The large banner's placement, and the extra parameter of the SDK holding its cadence.
    static constexpr const char* kHDBannerPlacement = "banner_hd";
    // The match count since launch at which the bottom message advertisement is shown.
    static constexpr int kMessageADFullGameCount = 2;

    // The facade of the run's hub; null without one.
    static AdsMgr* Get();

    void Init(EAdsConfig config) { _adsConfig = config; }
    // Without the consent the callback gets false at once; a refused request calls nothing back.
    void PlayRewardAds(FinishedAction callback);
    void PlayInterstitialAds(const std::string& positionName, FinishedAction callback, bool timeLimit);
    void PlaySplashAds();
    void StartBannerAds(bool forceChange, const std::string& positionName);
    // Whether the large banner is due at the current match count.
    bool CanShowHDBanner() const;
    void StartHDBannerAds();
    void StopHDBannerAds();
    void HideBannerAds();
    void PlayMessageADRight();
    // Whether the bottom message advertisement is due at the current match count.
    bool CanShowMessageADFull() const;
    void StartMessageADFull();
    void HideMessageAD();
    void OnUpdate() {}

    // The advertisement back-end the hub was set up with; nothing reads it.
    EAdsConfig _adsConfig = EAdsConfig::Dorvik;

private:
    // The publisher bridge when the player gave the consent; null otherwise.
    static DorvikMgr* AgreedDorvik();
};

} // namespace Zor
