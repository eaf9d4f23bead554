#include "screens/weapon/UIWeaponHandler.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

UIWeaponHandler* UIWeaponHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIWeaponHandler>(Framework::WeaponItemUI) : nullptr;
}

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void UIWeaponHandler::OnCreate(engine::GameObject*) {}
void UIWeaponHandler::OnShow(const Data&) {}
void UIWeaponHandler::OnUpdate(float) {}
void UIWeaponHandler::OnClose() {}
void UIWeaponHandler::DressWeapon(const StaticData::SDWeapon*, bool) {}
void UIWeaponHandler::TakeOffWeapon(const StaticData::SDWeapon*) {}
bool UIWeaponHandler::isShow() const {
    return false;
}

} // namespace Zor
