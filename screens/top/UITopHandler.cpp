#include "screens/top/UITopHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

UITopHandler* UITopHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UITopHandler>(Framework::TopUI) : nullptr;
}

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void UITopHandler::OnCreate(engine::GameObject*) {}
void UITopHandler::OnShow(const Data&) {}
void UITopHandler::OnRefresh() {}
void UITopHandler::OnClose() {}
void UITopHandler::RefreshGrade() {}
void UITopHandler::ShowGold(int) {}
void UITopHandler::ShowDiamond(int) {}
void UITopHandler::PlayGoldEffect() {}
void UITopHandler::PlayDiamondEffect() {}
void UITopHandler::FadeOut() {}
void UITopHandler::FadeIn() {}
engine::RectTransform* UITopHandler::goldCoin() const {
    return nullptr;
}
engine::RectTransform* UITopHandler::diamond() const {
    return nullptr;
}
engine::RectTransform* UITopHandler::rectTransform() const {
    return nullptr;
}
engine::RectTransform* UITopHandler::effectRT() const {
    return nullptr;
}

} // namespace Zor
