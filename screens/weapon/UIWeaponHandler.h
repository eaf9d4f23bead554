#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine

namespace StaticData {
class SDWeapon;
} // namespace StaticData

namespace Zor {

class WeaponStation;

// Screen 1002, the main-stage weapon's panel (speed-up and claim), and the game's one way to equip and
// unequip the user's weapon, reached whether or not the panel is open.
class UIWeaponHandler final : public Framework::IUIHandler {
public:
    // The weapon that offers no advertisement speed-up.
    static constexpr const char* kDiamondOnlyWeapon = "Spear";
    static constexpr const char* kSpeedUpEffect = "Assets/ABData/Effects/texiao/Vemt/WQ_jiasu";
    // Seconds the speed-up effect stays.
    static constexpr float kSpeedUpEffectTime = 2;
    // Seconds of the claimed weapon's flight to its own stand, and of the whole claim sequence.
    static constexpr float kFlyTime = 1;
    static constexpr float kClaimTime = 1.5f;

    void OnCreate(engine::GameObject* ui) override;
    // data: [SDWeapon row, WeaponStation station].
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIWeaponHandler* Get();

    void DressWeapon(const StaticData::SDWeapon* sdweapon, bool tryWeapon);
    void TakeOffWeapon(const StaticData::SDWeapon* sdweapon);
    // The panel's object exists.
    bool isShow() const;

    void OnGoldSpeedClick();
    void OnAdsSpeedClick();
    void OnConfirmClick();
    void OnCloseClick();

    float leftTime() const { return _leftTime; }
    bool isShowAnim() const { return _isShowAnim; }

private:
    // One group of speed-up buttons: the diamond one alone, or the diamond and the advertisement ones.
    struct SpeedGroup {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::Image> goldImg;
        engine::Ref<engine::Text> goldTimeText;
        engine::Ref<engine::Text> goldText;
    };

    void BindGroup(SpeedGroup& group, const std::string& path);
    void ShowUnlock();
    void ShowFinish();
    void ToggleAll();
    void UpdateLeftTime();
    void CheckDiamond();
    void PlaySpeedUpEffect();
    // The wait changed: the label re-reads it, and the panel shows what is left.
    void AfterSpeedUp();
    // The tutorial's weapon step ends at the first speed-up tap, paid or not.
    void FinishBuyWeaponStep();
    engine::Task ShowAnim();

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Text> _weaponName;
    engine::Ref<engine::GameObject> _unlockGo;
    engine::Ref<engine::GameObject> _finishGo;
    engine::Ref<engine::Slider> _timeSlider;
    engine::Ref<engine::Text> _timeText;
    SpeedGroup _oneBtn;
    SpeedGroup _twoBtn;
    // The group shown for the panel's weapon.
    const SpeedGroup* _shownGroup = nullptr;
    engine::Ref<engine::Text> _adTimeText;
    engine::Ref<engine::GameObject> _adTips;
    const StaticData::SDWeapon* _sdWeapon = nullptr;
    engine::Ref<WeaponStation> _weaponStation;
    // Seconds left of the unlock, and of the whole unlock.
    float _leftTime = 0;
    float _totalTime = 0;
    // The whole seconds the time text shows.
    int _lastTime = -1;
    // The claim sequence runs: close and claim wait for it.
    bool _isShowAnim = false;
};

} // namespace Zor
