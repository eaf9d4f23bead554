#pragma once

#include "services/desktop/DesktopAdPresenter.h"
#include "services/desktop/DesktopAdTexts.h"

#include <functional>

namespace Zor {

// The desktop stand-in's advertisements as a person at the window sees them: videos as a panel with a
// countdown and a close button, which sends the SDK's messages; banners and message advertisements as
// placeholder strips. Their words are in the language the game is played in.
class DesktopScreenAdPresenter : public DesktopAdPresenter {
public:
    using LanguageSource = std::function<DesktopAdTexts::Language()>;

    // language tells the game's language whenever an advertisement shows; without one, English.
    explicit DesktopScreenAdPresenter(LanguageSource language = {});

    void ShowRewardVideo() override;
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner(const std::string& placement) override;
    void HideBanner() override;
    void ShowMessageAd(const std::string& placement) override;
    void HideMessageAd() override;

private:
    const DesktopAdTexts& Texts() const;

    LanguageSource language_;
};

} // namespace Zor
