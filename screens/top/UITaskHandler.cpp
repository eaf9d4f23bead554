#include "screens/top/UITaskHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

UITaskHandler* UITaskHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UITaskHandler>(Framework::TaskUI) : nullptr;
}

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void UITaskHandler::OnCreate(engine::GameObject*) {}
void UITaskHandler::OnShow(const Data&) {}
void UITaskHandler::OnClose() {}
void UITaskHandler::OnLateUpdate(float) {}
void UITaskHandler::Refresh() {}
void UITaskHandler::Hide() {}
void UITaskHandler::FinishTask() {}

} // namespace Zor
