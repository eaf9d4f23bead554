#pragma once

#include <string>

namespace Zor {

// What the desktop stand-in of the publisher SDK shows for each advertisement request, and the messages
// it sends back when one ends. This one shows nothing: a rewarded video counts as watched to its end
// and an interstitial as closed, at the next frame; banners and message advertisements are only logged.
// Headless runs use it; a window gets the on-screen presenter that derives from it.
class DesktopAdPresenter {
public:
    virtual ~DesktopAdPresenter();

    virtual void ShowRewardVideo();
    virtual void ShowInterstitial(const std::string& placement);
    virtual void ShowBanner(const std::string& placement);
    virtual void HideBanner();
    virtual void ShowMessageAd(const std::string& placement);
    virtual void HideMessageAd();
};

} // namespace Zor
