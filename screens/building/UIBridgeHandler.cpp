/*
 * Sells a bridge plank by plank for gold. OnShow takes the plot from the screen's data, and each
 * confirm pays, records the plank and extends the plot. The screen stays open for further planks
 * until the bridge reaches its full length.
 */
#include "screens/building/UIBridgeHandler.h"

#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "game/home/BridgeTrigger.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"

namespace Zor {

UIBridgeHandler::UIBridgeHandler() : UIPurchaseHandler(Framework::BridgeUI) {}

UIBridgeHandler* UIBridgeHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIBridgeHandler>(Framework::BridgeUI) : nullptr;
}

void UIBridgeHandler::OnShow(const Data& data) {
    BeginShow();
    BridgeTrigger* const* plot = ScreenDataItem<BridgeTrigger*>(data, 0);
    _bridgeTrigger = plot ? *plot : nullptr;
    if (!_bridgeTrigger) {
        engine::Log::Warning("UIBridgePanel: opened without its bridge plot; nothing is sold");
    }
    const int price = BridgeTrigger::PlankPrice();
    // Without a plot the price still shows, but as not affordable.
    ShowPrice(price, _bridgeTrigger && PlayerArchive::gold() >= price);
}

void UIBridgeHandler::OnConfirmClick() {
    BridgeTrigger* plot = _bridgeTrigger.get();
    // A finished bridge sells nothing more, whoever opened the screen over it.
    if (!plot || plot->Finished() || PlayerArchive::gold() < _needGold) {
        return;
    }
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostGold(_needGold);
    HomeArchives::AddBridge(plot->bridgeId);
    plot->AddBridge();
    // Read after AddBridge, so the analytics and the end check both see the length this purchase
    // led to.
    const int length = plot->Length();
    const Main* main = Main::Instance.get();
    if (GSEventController* analytics = main ? main->gSEventController.get() : nullptr) {
        analytics->SendBuyBridge(length);
    }
    if (length >= plot->maxBridge) {
        OnCloseClick();
        plot->FinishBridge();
        plot->HideHand();
        return;
    }
    // Compares the gold left after paying: at a price of 100, starting with 150 leaves 50, so the
    // hand is hidden and the button turns grey.
    const bool canPayMore = PlayerArchive::gold() >= _needGold;
    if (!canPayMore) {
        plot->HideHand();
    }
    SetConfirmGray(!canPayMore);
}

} // namespace Zor
