#pragma once

#include "fighters/weapons/ETriggerType.h"

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace StaticData {
class SDWeapon;
}

namespace Zor {

class WeaponStation;

// The ring that fills over the user's character while it stands in a trigger; when full it closes
// and does what its trigger type asks. The opener closes it early when the character leaves.
class UICircleTipsHandler final : public Framework::IUIHandler {
public:
    // The ring follows this far below the head point, in world units.
    static constexpr float kFollowDrop = 4;
    // The toast of a furniture reset, the same in both languages.
    static constexpr const char* kResetDoneMsg = "复位成功";

    void OnCreate(engine::GameObject* ui) override;
    // data: [ETriggerType type, float seconds] and, for Weapon, the stand's weapon row; for
    // SpeedUpWeapon, the stand (WeaponStation*).
    void OnShow(const Data& data) override;
    void OnLateUpdate(float dt) override;
    void OnClose() override;

    ETriggerType triggerType() const { return _triggerType; }
    float filled() const { return _time; }

private:
    void PlaceRing(float drop);
    void OnFull();

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<engine::Text> _tips;
    engine::Ref<engine::Image> _circle;
    engine::Ref<engine::RectTransform> _bg;
    float _time = 0;
    float _totalTime = 0;
    ETriggerType _triggerType = ETriggerType::None;
    const StaticData::SDWeapon* _sdWeapon = nullptr;
    engine::Ref<WeaponStation> _weaponStation;
};

} // namespace Zor
