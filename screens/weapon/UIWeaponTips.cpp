/*
 * Floats a world-space label that counts down a weapon's unlock and then shows its finished sign.
 * The constructor places the prefab, and SetState picks the child to show and loads the remaining
 * and total seconds. Update then subtracts frame time from that loaded value instead of asking the
 * archive each frame, so RefreshTime has to be called when the archived wait changes. When the
 * count reaches zero, Update itself calls SetState with CanGet, which ends the counting.
 */
#include "screens/weapon/UIWeaponTips.h"

#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeapon.h"
#include "framework/resources/ResourceManager.h"
#include "framework/time/TimeMgr.h"
#include "game/cameras/CameraMng.h"
#include "game/home/WeaponStation.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zor {

// If the loader or the template is missing, the constructor stops early: the widget references
// stay empty and the state stays None, so Update does nothing until SetState is called.
UIWeaponTips::UIWeaponTips(WeaponStation* weaponTrigger) : _weaponStation(weaponTrigger) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    const engine::Transform* uiPos = weaponTrigger ? weaponTrigger->transform()->Find("UIPos") : nullptr;
    if (weaponTrigger && !uiPos) {
        engine::Log::Error("WeaponStation " + weaponTrigger->gameObject()->name +
                           ": no child \"UIPos\"; its label stands at the stand");
    }
    const glm::vec3 position = uiPos ? uiPos->position() : weaponTrigger ? weaponTrigger->transform()->position()
                                                                        : glm::vec3(0);
    engine::GameObject* go = loader ? loader->InstantiatePrefab(kTemplatePath, position, glm::quat(1, 0, 0, 0))
                                    : nullptr;
    if (!go) {
        engine::Log::Error(std::string("UIWeaponTips: no label template ") + kTemplatePath);
        return;
    }
    _go = go;
    _unlockingGo = UIChildLookup::Find(go, "Unlocking");
    _foregound = UIChildLookup::Find<engine::Image>(go, "Unlocking/Foreground");
    _timeText = UIChildLookup::Find<engine::Text>(go, "Unlocking/Time");
    _finishGo = UIChildLookup::Find(go, "Finish");
}

UIWeaponTips::~UIWeaponTips() {
    // The label is not under its station: it goes with it.
    if (engine::GameObject* go = _go.get()) {
        engine::Destroy(go);
    }
}

float UIWeaponTips::StationLeftTime() const {
    const WeaponStation* station = _weaponStation.get();
    return station ? WeaponArchives::GetWeaponLeftTime(station->weaponId) : 0;
}

// Both children are switched off before one is chosen, so a state other than CanGet and Unlocking
// shows neither.
void UIWeaponTips::SetState(EWeaponState weaponState) {
    UIWidgets::SetActive(_go, true);
    _weaponState = weaponState;
    UIWidgets::SetActive(_unlockingGo, false);
    UIWidgets::SetActive(_finishGo, false);
    if (weaponState == EWeaponState::CanGet) {
        UIWidgets::SetActive(_finishGo, true);
    } else if (weaponState == EWeaponState::Unlocking) {
        UIWidgets::SetActive(_unlockingGo, true);
        _time = StationLeftTime();
        const WeaponStation* station = _weaponStation.get();
        const StaticData::SDWeapon* row = station ? station->sdWeapon() : nullptr;
        // The station may not hold its row yet, so the row is looked up by the weapon's id
        // instead.
        if (!row && station) {
            row = StaticData::SDWeapon::GetData(station->weaponId);
        }
        // The row counts hours and the label counts seconds: 2 hours become 7200. Without a row
        // the total is 0, which Update draws as a full bar.
        _totalTime = row ? row->unLocktime * 3600 : 0;
    }
    FaceCamera();
}

void UIWeaponTips::Hide() {
    UIWidgets::SetActive(_go, false);
}

// The total stays as it was, so a shortened wait moves the bar forward. If nothing is left, the
// next Update switches the label to CanGet.
void UIWeaponTips::RefreshTime() {
    _time = StationLeftTime();
}

void UIWeaponTips::Update(float dt) {
    if (_weaponState != EWeaponState::Unlocking) {
        return;
    }
    _time -= dt;
    // The fraction is cut off, so 59.9 seconds read as 59. The text is formatted again only when
    // this whole number changes, not every frame.
    const int whole = static_cast<int>(_time);
    if (whole != _lastTime) {
        _lastTime = whole;
        UIWidgets::SetText(_timeText, Framework::TimeMgr::FormatTime(whole));
    }
    if (engine::Image* bar = _foregound.get()) {
        // The bar shows the share already waited: with 1800 of 7200 seconds left it stands at
        // 0.75. The clamp holds it at 1 when the last frame takes the time below zero.
        bar->fillAmount = _totalTime > 0 ? std::clamp(1 - _time / _totalTime, 0.0f, 1.0f) : 1.0f;
    }
    FaceCamera();
    if (_time <= 0) {
        SetState(EWeaponState::CanGet);
    }
}

void UIWeaponTips::FaceCamera() {
    // A flat label reads only when drawn by the camera that shows the world and turned to it.
    engine::GameObject* go = _go.get();
    engine::Camera* camera = CameraMng::SelfCamera();
    if (!go || !camera) {
        return;
    }
    std::vector<engine::Canvas*> canvases;
    go->GetComponentsInChildren(canvases, true);
    for (engine::Canvas* canvas : canvases) {
        canvas->worldCamera = camera;
    }
    // Copying the camera's rotation, rather than aiming at its position, keeps the label parallel
    // to the view plane wherever it stands on the screen.
    go->transform()->SetRotation(camera->transform()->rotation());
}

} // namespace Zor
