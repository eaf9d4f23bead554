#include "screens/weapon/UIWeaponDetailHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

UIWeaponDetailHandler* UIWeaponDetailHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIWeaponDetailHandler>(Framework::WeaponDetail) : nullptr;
}

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void UIWeaponDetailHandler::OnCreate(engine::GameObject*) {}
void UIWeaponDetailHandler::OnShow(const Data&) {}
void UIWeaponDetailHandler::OnClose() {}
void UIWeaponDetailHandler::RefreshTalent() {}

} // namespace Zor
