/*
 * Sells basketballs for diamonds or for watching an advertisement, both ways ending in BuyBall.
 * While the screen is open the banner is hidden and SelfInput is off; OnClose restores both, so
 * each showing has to end with a close. The ball passed to OnShow is remembered so that a purchase
 * can reset it.
 */
#include "screens/building/UIBaksetballHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/results/SelfInput.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/StringHelper.h"
#include "game/Main.h"
#include "game/home/basketball/BallTriggeer.h"
#include "game/home/basketball/BasketballCourt.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <functional>

namespace Zor {

namespace {

// The price in diamonds and the balls it buys.
constexpr int kDiamondPrice = 20;
constexpr int kBallsPerPurchase = 20;

// A path the template lacks is skipped silently, leaving that button without an action.
void OnClick(engine::GameObject* ui, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::move(action));
    }
}

} // namespace

UIBaksetballHandler::UIBaksetballHandler() : ballCnt(kBallsPerPurchase), _needGold(kDiamondPrice) {}

UIBaksetballHandler* UIBaksetballHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIBaksetballHandler>(Framework::BasketBallUI) : nullptr;
}

void UIBaksetballHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _priceText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Finish/Confirm/Text");
    _descText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Finish/Text");
    _goldImg = UIChildLookup::Find<engine::Image>(ui, "Bottom/Finish/Confirm");
    OnClick(ui, "Bottom/Title/Button", [this] { OnCloseClick(); });
    OnClick(ui, "Bottom/Finish/Confirm", [this] { OnConfirmClick(); });
    OnClick(ui, "Bottom/Finish/Ads", [this] { OnAdsClick(); });
}

void UIBaksetballHandler::OnShow(const Data& data) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    // The lookup yields a pointer to the stored item, or null when there is none, hence the double
    // pointer and the test before it is read.
    BallTriggeer* const* ball = ScreenDataItem<BallTriggeer*>(data, 0);
    _ballTrigger = ball ? *ball : nullptr;
    SelfInput::Set(false);
    UIWidgets::SetText(_priceText, std::to_string(_needGold));
    UIWidgets::SetText(_descText,
                       Framework::StringHelper::Format(LanguageHelper::GetText("UIBaksetballPanel_Text"), ballCnt));
    RefreshConfirm();
}

void UIBaksetballHandler::OnClose() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, kBannerPlacement);
    }
    SelfInput::Set(true);
}

void UIBaksetballHandler::RefreshConfirm() {
    Framework::UIMgr* screens = MainScreens::Get();
    engine::Image* image = _goldImg.get();
    if (screens && image) {
        // Exactly the price is enough: 20 diamonds show white, 19 grey.
        PlayerArchive::diamond() < _needGold ? screens->SetGray(image) : screens->SetWhite(image);
    }
}

void UIBaksetballHandler::OnCloseClick() {
    MainScreens::Close(Framework::BasketBallUI);
}

void UIBaksetballHandler::OnConfirmClick() {
    // RefreshConfirm runs only as the screen is shown and changes just the image, so the balance
    // is tested again before anything is spent.
    if (PlayerArchive::diamond() < _needGold) {
        return;
    }
    // Stays alive until the method returns, spanning both the cost and the balls added in BuyBall.
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostDiamond(_needGold);
    BuyBall(ballCnt);
}

void UIBaksetballHandler::OnAdsClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        return;
    }
    // The handler lives for the whole run, so the answer may come at any time.
    ads->PlayRewardAds([this](bool success) {
        engine::Log::Info(std::string("Ads play Result ") + (success ? "True" : "False"));
        if (success) {
            // The advertisement gives 20 + 20 = 40 balls and costs no diamonds; a failed one
            // changes nothing and leaves the screen open.
            BuyBall(ballCnt + kAdsExtraBalls);
        }
    });
}

// The balls are added before the court refreshes, so that it can read the new count. Court and
// ball are both optional: the balls are credited and the screen closes without them.
void UIBaksetballHandler::BuyBall(int cnt) {
    PlayerArchive::AddBall(cnt);
    if (BasketballCourt* court = BasketballCourt::instance.get()) {
        court->RefreshBall();
    }
    MainScreens::Close(Framework::BasketBallUI);
    if (BallTriggeer* ball = _ballTrigger.get()) {
        ball->BackToInit();
    }
}

} // namespace Zor
