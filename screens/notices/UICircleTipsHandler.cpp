/*
 * Runs a timed ring at the head of the user's character and, once the time is up, closes itself
 * and carries out the action of the trigger that opened it. OnShow reads the type, the seconds
 * and, for two of the types, a third item; OnLateUpdate fills and moves the ring; OnFull closes
 * the screen and acts. Closing the screen before the ring is full carries out no action.
 */
#include "screens/notices/UICircleTipsHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/top/UITaskHandler.h"

#include "data/static/SDWeapon.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/home/WeaponStation.h"
#include "game/cameras/CameraMng.h"
#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/GameRuleMng.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

// The tip of each type that has one; the others keep the template's text.
const char* TipKey(ETriggerType type) {
    switch (type) {
    case ETriggerType::Closet:
        return "UICircleTips_Text_yigui";
    case ETriggerType::Weapon:
        return "UICircleTips_Text_wuqi";
    case ETriggerType::BattleWeapon:
        return "UICircleTips_Text_Weapon";
    case ETriggerType::ToBonusCoin:
        return "UICircleTips_Text_bonus";
    case ETriggerType::SpeedUpWeapon:
        return "UICircleTips_Text_SpeedUpWeapon";
    case ETriggerType::BattleCard:
        return "UICircleTips_Text_BattleCard";
    default:
        return nullptr;
    }
}

} // namespace

void UICircleTipsHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _parent = UIChildLookup::Find<engine::RectTransform>(ui, "");
    _bg = UIChildLookup::Find<engine::RectTransform>(ui, "Bg");
    _circle = UIChildLookup::Find<engine::Image>(ui, "Bg/Filled");
    _tips = UIChildLookup::Find<engine::Text>(ui, "Bg/Tips/Text");
}

void UICircleTipsHandler::OnShow(const Data& data) {
    // Time from an earlier opening must not count towards this one.
    _time = 0;
    const ETriggerType* type = ScreenDataItem<ETriggerType>(data, 0);
    const float* seconds = ScreenDataItem<float>(data, 1);
    if (!type || !seconds) {
        engine::Log::Warning("UICircleTips: opened without its trigger type and seconds");
    }
    // Missing data falls back to None and zero seconds, so the first update with a positive step
    // fills the ring and closes it without an action.
    _triggerType = type ? *type : ETriggerType::None;
    _totalTime = seconds ? *seconds : 0;
    // Cleared first, so a row from an earlier opening is not used when this one brings none.
    _sdWeapon = nullptr;
    if (_triggerType == ETriggerType::Weapon) {
        // The item is itself a pointer, so the lookup returns a pointer to that pointer. The type
        // must match exactly, const included: a row stored as a plain SDWeapon pointer would give
        // null.
        const StaticData::SDWeapon* const* row = ScreenDataItem<const StaticData::SDWeapon*>(data, 2);
        _sdWeapon = row ? *row : nullptr;
    }
    _weaponStation = nullptr;
    if (_triggerType == ETriggerType::SpeedUpWeapon) {
        WeaponStation* const* station = ScreenDataItem<WeaponStation*>(data, 2);
        _weaponStation = station ? *station : nullptr;
    }
    const char* key = TipKey(_triggerType);
    if (engine::Text* tips = _tips.get(); tips && key) {
        tips->SetText(LanguageHelper::GetText(key));
    }
    if (engine::Image* circle = _circle.get()) {
        circle->fillAmount = 0;
    }
    // The ring stands where the hint bubble beside the head would; the bubble comes back at the close.
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->Hide();
    }
    // Placed at once, so the ring does not wait at its old position for the first late update.
    // This first placement has no drop; the later ones use kFollowDrop.
    PlaceRing(0);
}

void UICircleTipsHandler::OnClose() {
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->Refresh();
    }
}

void UICircleTipsHandler::OnLateUpdate(float dt) {
    _time += dt;
    if (engine::Image* circle = _circle.get()) {
        // With 2 seconds in total and 0.5 gone the ring is a quarter full. The minimum caps the
        // last step, and a total of zero or less shows a full ring instead of dividing by it.
        circle->fillAmount = _totalTime > 0 ? std::min(1.0f, _time / _totalTime) : 1.0f;
    }
    PlaceRing(kFollowDrop);
    // Strictly greater: when the time equals the total the ring is drawn full, and the action
    // waits for a later update.
    if (_time > _totalTime) {
        OnFull();
    }
}

void UICircleTipsHandler::PlaceRing(float drop) {
    engine::RectTransform* bg = _bg.get();
    Role* self = CameraMng::SelfRole();
    // Without a character to follow, the ring stays where it was last placed.
    if (!bg || !self) {
        return;
    }
    // The drop is taken off in world units before the projection, not in screen units after it.
    const glm::vec3 head = self->headUIPos() - glm::vec3(0, drop, 0);
    bg->SetAnchoredPosition(Framework::Util::WorldToUIPos(head, CameraMng::SelfCamera(), _parent.get(), nullptr));
}

void UICircleTipsHandler::OnFull() {
    // Copied before the close, so the choice of action does not depend on what closing does to the
    // field. The weapon row and the station are still read after the close, so OnClose must leave
    // them set.
    const ETriggerType type = _triggerType;
    MainScreens::Close(Framework::CircleTipsUI);
    Main* main = Main::Instance.get();
    switch (type) {
    case ETriggerType::Closet:
        MainScreens::Open(Framework::ClosetUI);
        break;
    case ETriggerType::Reset:
        // The parts of the reset are guarded separately: without a home manager the event and the
        // message still go out.
        if (const HomeMgr* home = HomeMgr::instance.get()) {
            for (const engine::Ref<HomeTrigger>& spot : home->triggerList) {
                if (HomeTrigger* placed = spot.get()) {
                    placed->Reset();
                }
            }
        }
        if (main && main->gSEventController) {
            main->gSEventController->SendUIEvent(EGsUIEvent::ResetFurniture);
        }
        if (main) {
            main->ShowMsg(kResetDoneMsg);
        }
        break;
    case ETriggerType::Weapon:
        // Without a row the ring just closes and no detail screen opens.
        if (_sdWeapon) {
            MainScreens::Open(Framework::WeaponDetail, {_sdWeapon->id});
        }
        break;
    case ETriggerType::ToBonusCoin: {
        GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
        if (GRHomePlus* home = rules ? rules->homePlus.get() : nullptr) {
            home->StartToBonusCoin();
        }
        break;
    }
    case ETriggerType::SpeedUpWeapon:
        // The station is asked for again here, since time has passed since OnShow stored it.
        if (WeaponStation* station = _weaponStation.get()) {
            station->OpenSpeedWeaponUI();
        }
        break;
    case ETriggerType::BattleCard:
        MainScreens::Open(Framework::BattleCard);
        break;
    // Types without a case only close the ring; BattleWeapon is one of them, although it has a tip
    // of its own.
    default:
        break;
    }
}

} // namespace Zor
