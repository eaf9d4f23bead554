#pragma once

#include "services/desktop/DesktopAdPresenter.h"

namespace Zor {

// The desktop stand-in's advertisements as a person at the window sees them: videos as a panel with a
// countdown and a close button, which sends the SDK's messages; banners and message advertisements as
// placeholder strips.
class DesktopScreenAdPresenter : public DesktopAdPresenter {
public:
    void ShowRewardVideo() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowMessageAd(const std::string& placement) override;
    void HideMessageAd() override;
};

} // namespace Zor
