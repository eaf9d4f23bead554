/*
 * Forwards each advertisement call to the panel or the strips and adds the words to those that
 * show something. It keeps no record of what is on show.
 */
#include "services/desktop/DesktopScreenAdPresenter.h"

#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopAdStrip.h"

#include <utility>

namespace Zor {

DesktopScreenAdPresenter::DesktopScreenAdPresenter(LanguageSource language)
    : language_(std::move(language)) {}

const DesktopAdTexts& DesktopScreenAdPresenter::Texts() const {
    // The language is asked for at each call, so a change shows in the next advertisement. The
    // test comes first because calling an empty std::function throws.
    return DesktopAdTexts::For(language_ ? language_() : DesktopAdTexts::Language::English);
}

void DesktopScreenAdPresenter::ShowRewardVideo() {
    DesktopAdPanel::Open(DesktopAdPanel::Kind::Rewarded, "", Texts());
}

void DesktopScreenAdPresenter::ShowInterstitial(const std::string& placement) {
    DesktopAdPanel::Open(DesktopAdPanel::Kind::Interstitial, placement, Texts());
}

void DesktopScreenAdPresenter::ShowBanner(const std::string& placement) {
    DesktopAdStrip::Show(placement, Texts());
}

void DesktopScreenAdPresenter::HideBanner() {
    DesktopAdStrip::HideBanner();
}

void DesktopScreenAdPresenter::ShowMessageAd(const std::string& placement) {
    // The same call as for a banner: the placement alone tells the strips which placeholder to
    // show.
    DesktopAdStrip::Show(placement, Texts());
}

void DesktopScreenAdPresenter::HideMessageAd() {
    DesktopAdStrip::HideMessageAds();
}

} // namespace Zor
