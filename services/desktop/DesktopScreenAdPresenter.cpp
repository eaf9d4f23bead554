#include "services/desktop/DesktopScreenAdPresenter.h"

#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopAdStrip.h"

namespace Zor {

void DesktopScreenAdPresenter::ShowRewardVideo() {
    DesktopAdPanel::Open(DesktopAdPanel::Kind::Rewarded, "");
}

void DesktopScreenAdPresenter::ShowInterstitial(const std::string& placement) {
    DesktopAdPanel::Open(DesktopAdPanel::Kind::Interstitial, placement);
}

void DesktopScreenAdPresenter::ShowBanner(const std::string& placement) {
    DesktopAdStrip::Show(placement);
}

void DesktopScreenAdPresenter::HideBanner() {
    DesktopAdStrip::HideBanner();
}

void DesktopScreenAdPresenter::ShowMessageAd(const std::string& placement) {
    DesktopAdStrip::Show(placement);
}

void DesktopScreenAdPresenter::HideMessageAd() {
    DesktopAdStrip::HideMessageAds();
}

} // namespace Zor
