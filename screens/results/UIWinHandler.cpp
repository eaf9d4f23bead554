/*
 * Offers the diamonds won in battle and tracks whether the player has taken them yet. OnShow
 * credits them and raises _offering, and OnClose drops the flag and refreshes the top bar. Both
 * buttons close the screen first and then tell the home island which way was chosen.
 */
#include "screens/results/UIWinHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/results/IWinHome.h"
#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

UIWinHandler::UIWinHandler() : UIResultHandler(Framework::UIWin) {}

void UIWinHandler::OnCreate(engine::GameObject* go) {
    UIResultHandler::OnCreate(go);
    _diamondCnt = UIChildLookup::Find<engine::Text>(go, "Text");
    if (auto* confirm = UIChildLookup::Find<engine::Button>(go, "Confirm")) {
        confirm->onClick.AddListener([this] { OnCloseClick(); });
    }
    if (auto* twice = UIChildLookup::Find<engine::Button>(go, "Double")) {
        twice->onClick.AddListener([this] { OnDoubleClick(); });
    }
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
}

void UIWinHandler::OnShow(const Data& data) {
    // Raised before ShowPrize, so a DiamondsNotTaken call made during the credit already sees the
    // offer.
    _offering = true;
    ShowPrize(0, ResultReward::AmountAt(data, 0));
    if (engine::Text* text = _diamondCnt.get()) {
        text->SetText(ResultReward::TimesText(_reward.diamonds()));
    }
}

void UIWinHandler::OnClose() {
    UIResultHandler::OnClose();
    // The flag must drop before the top bar refreshes, or DiamondsNotTaken would still report the
    // diamonds as held back.
    _offering = false;
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->RefreshUI(Framework::TopUI);
    }
}

int UIWinHandler::DiamondsNotTaken() {
    const Framework::UIMgr* screens = MainScreens::Get();
    const auto* win = screens ? screens->GetUIHandler<UIWinHandler>(Framework::UIWin) : nullptr;
    // With 30 diamonds paid on an open offer this gives 30; once OnClose has cleared _offering, or
    // the view is gone, it gives 0.
    return win && win->_offering && win->view() ? win->_reward.diamondsPaid() : 0;
}

void UIWinHandler::OnCloseClick() {
    CloseScreen();
    if (IWinHome* home = IWinHome::Get()) {
        home->CheckDiamondAfterAds(true);
    }
}

void UIWinHandler::OnDoubleClick() {
    // The screen closes only through OnDoubled, on success; a failure is logged and the offer
    // stays.
    _reward.PlayForMore(2, [this] { OnDoubled(); },
                        [] { engine::Log::Error("play double diamond ads failed"); });
}

void UIWinHandler::OnDoubled() {
    CloseScreen();
    if (IWinHome* home = IWinHome::Get()) {
        home->AddDoubleDiamond();
    }
}

} // namespace Zor
