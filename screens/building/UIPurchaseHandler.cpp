/*
 * Gives the purchase dialogs their shared wiring: buttons, price display, greying, banner and
 * player input. A derived dialog calls BeginShow and then ShowPrice from its own OnShow, and its
 * OnConfirmClick does the buying. BeginShow and OnClose are a pair, the second undoing the first's
 * hold on input and banner.
 */
#include "screens/building/UIPurchaseHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/results/SelfInput.h"

#include "framework/screens/UIMgr.h"
#include "services/ads/AdsMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

void UIPurchaseHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _priceText = UIChildLookup::Find<engine::Text>(ui, kPriceText);
    // The image sits on the confirm button's own object, so greying it greys the button.
    _goldImg = UIChildLookup::Find<engine::Image>(ui, kConfirmButton);
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, kCloseButton)) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    if (auto* confirm = UIChildLookup::Find<engine::Button>(ui, kConfirmButton)) {
        confirm->onClick.AddListener([this] { OnConfirmClick(); });
    }
}

void UIPurchaseHandler::BeginShow() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
        ads->PlayInterstitialAds(kInterstitialPlace, {}, true);
    }
    SelfInput::Set(false);
}

void UIPurchaseHandler::ShowPrice(int price, bool canPay) {
    // Keeps the shown price for OnConfirmClick, so the sum charged is the sum displayed.
    _needGold = price;
    UIWidgets::SetText(_priceText, std::to_string(price));
    SetConfirmGray(!canPay);
}

// Changes the look only; a greyed button still reports clicks, so OnConfirmClick must check the
// gold itself.
void UIPurchaseHandler::SetConfirmGray(bool gray) {
    Framework::UIMgr* screens = MainScreens::Get();
    engine::Image* image = _goldImg.get();
    if (!screens || !image) {
        return;
    }
    if (gray) {
        screens->SetGray(image);
    } else {
        screens->SetWhite(image);
    }
}

// Reads the state back from the image, where having a material means grey; a missing image counts
// as not grey.
bool UIPurchaseHandler::confirmGray() const {
    const engine::Image* image = _goldImg.get();
    return image && image->material != nullptr;
}

void UIPurchaseHandler::OnCloseClick() {
    MainScreens::Close(_uiType);
}

void UIPurchaseHandler::OnClose() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, "banner");
    }
    SelfInput::Set(true);
}

} // namespace Zor
