#pragma once

#include "game/home/EWeaponState.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

class WeaponStation;

// The countdown label floating over the main stage: the time left while the weapon unlocks, a "ready"
// sign once it can be claimed. Made, stepped and hidden by its station; the label object stands at the
// station's "UIPos" in the world, unparented, and goes with the scene or with its station.
class UIWeaponTips {
public:
    static constexpr const char* kTemplatePath = "Assets/ABData/Prefabs/UI/UIWeaponTime";

    explicit UIWeaponTips(WeaponStation* weaponTrigger);
    ~UIWeaponTips();
    UIWeaponTips(const UIWeaponTips&) = delete;
    UIWeaponTips& operator=(const UIWeaponTips&) = delete;

    void SetState(EWeaponState weaponState);
    void Hide();
    // Re-reads the station weapon's time left.
    void RefreshTime();
    // Counts down by the frame's seconds and turns to CanGet when the time is up.
    void Update(float dt);

    engine::GameObject* go() const { return _go.get(); }
    EWeaponState weaponState() const { return _weaponState; }
    float time() const { return _time; }

private:
    float StationLeftTime() const;
    void FaceCamera();

    engine::Ref<engine::GameObject> _go;
    engine::Ref<WeaponStation> _weaponStation;
    // Seconds left, and of the whole unlock.
    float _time = 0;
    float _totalTime = 0;
    EWeaponState _weaponState = EWeaponState::None;
    engine::Ref<engine::GameObject> _unlockingGo;
    engine::Ref<engine::GameObject> _finishGo;
    engine::Ref<engine::Image> _foregound;
    engine::Ref<engine::Text> _timeText;
    // The whole seconds the text shows; -1 before the first.
    int _lastTime = -1;
};

} // namespace Zor
