#include "screens/home/UIHomeItemHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

UIHomeItemHandler* UIHomeItemHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIHomeItemHandler>(Framework::HomeItemUI) : nullptr;
}

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void UIHomeItemHandler::OnCreate(engine::GameObject*) {}
void UIHomeItemHandler::OnShow(const Data&) {}
void UIHomeItemHandler::OnClose() {}
void UIHomeItemHandler::OnUpdate(float) {}
void UIHomeItemHandler::OnLateUpdate(float) {}
void UIHomeItemHandler::ShowBtn(HomeTrigger*) {}
void UIHomeItemHandler::HideBtn() {}
void UIHomeItemHandler::RefreshGift() {}
void UIHomeItemHandler::HideGift() {}
void UIHomeItemHandler::ShowCollectDiamond() {}
void UIHomeItemHandler::RefreshCollectDimaondCnt() {}
void UIHomeItemHandler::Refresh() {}
void UIHomeItemHandler::HideNewWeaponBtn() {}
void UIHomeItemHandler::HideNewWeaponAds() {}

} // namespace Zor
