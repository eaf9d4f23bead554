#pragma once

#include "framework/screens/IUIHandler.h"
#include "screens/wheel/UIZhuanPanAward.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

namespace Zor {

// Screen 1031, the prize wheel of eight equal sectors: one spin per opening, the sector won lights up,
// the result panel shows it and its claim button closes the screen and pays it.
class UIZhuanPanHandler final : public Framework::IUIHandler {
public:
    static constexpr int kSectorCount = 8;
    static constexpr float kSectorAngle = 360.0f / kSectorCount;
    // Whole turns of a spin, both ends included.
    static constexpr int kMinTurns = 5;
    static constexpr int kMaxTurns = 8;
    static constexpr float kSpinTime = 5;
    // How long the won sector glows before the result panel.
    static constexpr float kHighlightTime = 2;
    // An upgrade won while the user owns no weapon pays these diamonds instead.
    static constexpr int kNoWeaponDiamonds = 30;
    // The upgrade's show at the weapon's stand: the camera's distance back from it and its rate, the
    // pause before the first burst, the gap between bursts and how long each lives, in seconds.
    static constexpr float kCameraDistance = 15;
    static constexpr float kCameraRate = 0.1f;
    static constexpr float kCameraDelay = 0.5f;
    static constexpr float kEffectGap = 0.7f;
    static constexpr float kEffectLife = 2;
    static constexpr const char* kUpgradeEffect = "Assets/ABData/Effects/texiao/Vemt/DZ_jiesuo";
    static constexpr const char* kAwardAtlas = "Assets/ABData/Textures/UI/BattleCard.png";
    static constexpr const char* kSkinAtlas = "Assets/ABData/Textures/UI/WeaponSkin.png";
    static constexpr const char* kDiamondIcon = "icon-dia-s";
    static constexpr const char* kGoldIcon = "icon-coin-s";

    UIZhuanPanHandler();
    ~UIZhuanPanHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;

    // The registered handler, open or not; null before start-up registered it.
    static UIZhuanPanHandler* Get();

    // The sectors in their order round the disc, sector i at i sector angles from sector 0.
    static std::vector<UIZhuanPanAward> MakeAwards();
    // The disc's turn about z, in degrees, that brings sector index to the pointer after the turns.
    static float SpinAngle(int index, int turns);

    void OnStartClick();
    void OnCloseClick();
    // Lights the sector, then shows the result panel.
    engine::Task ShowGetEffect(int index);
    // The camera to the upgraded weapon's stand, `times` bursts there, the camera back.
    engine::Task PlayUpgradeEffect(int times);
    void ShowFinalGet();

    const std::vector<UIZhuanPanAward>& awardList() const { return _awardList; }
    // The sector won, valid once the disc stopped.
    const UIZhuanPanAward& result() const { return _result; }
    // The sector won, -1 before the disc stopped.
    int resultIndex() const { return _resultIndex; }

private:
    // The disc stopped on the sector.
    void OnSpinEnd(int index);
    // Pays the sector won.
    void Grant(const UIZhuanPanAward& award);
    void SetFinal(const char* atlas, const std::string& icon, const std::string& desc);
    static engine::Task CoUpgradeEffect(std::string weaponId, int times);

    engine::Ref<engine::GameObject> _ui;
    // The disc that turns.
    engine::Ref<engine::Transform> _circleGo;
    // The start button.
    engine::Ref<engine::Button> _frontBtn;
    // The sectors, rebuilt at every opening.
    std::vector<UIZhuanPanAward> _awardList;
    std::array<engine::Ref<engine::GameObject>, kSectorCount> _highLights;
    // The wheel group, hidden when the result shows.
    engine::Ref<engine::GameObject> _zhuanPan;
    // The result panel, its icon and text.
    engine::Ref<engine::GameObject> _finalGet;
    engine::Ref<engine::Image> _finalIcon;
    engine::Ref<engine::Text> _fianalDesc;
    UIZhuanPanAward _result;
    int _resultIndex = -1;
    // The result showed and its claim has not paid yet.
    bool _unclaimed = false;
    // The lights that blink while the disc turns.
    engine::Ref<engine::Animation> _lightAnimation;
};

} // namespace Zor
