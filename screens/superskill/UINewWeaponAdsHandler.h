#pragma once

#include "framework/screens/IUIHandler.h"
#include "screens/home/EUINewWaponType.h"

#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
class Object;
class Text;
} // namespace engine

namespace Zor {

// Screen 1029, the home screen's new-weapon offer: one rewarded advertisement unlocks the flashlight,
// or raises the owned one to the top level.
class UINewWeaponAdsHandler final : public Framework::IUIHandler {
public:
    // Levels the upgrade grants; the archive stops at the top level.
    static constexpr int kUpgradeLevels = 12;
    static constexpr const char* kInterstitialPlacement = "game_lc";

    UINewWeaponAdsHandler();
    ~UINewWeaponAdsHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    // data: the offer (an EUINewWaponType).
    void OnShow(const Data& data) override;

    // The registered handler, open or not; null before start-up registered it.
    static UINewWeaponAdsHandler* Get();

    void OnAdsBtnClick();
    void OnCloseClick();

    EUINewWaponType type() const { return _type; }
    engine::GameObject* ui() const { return _ui.get(); }

private:
    // The advertisement was watched: the offer of that type is granted.
    static void Grant(EUINewWaponType type);

    // Bound to the handler's life: an advertisement's answer outlives it not.
    std::unique_ptr<engine::Object> _life;

    engine::Ref<engine::GameObject> _ui;
    EUINewWaponType _type = EUINewWaponType::Unlock;
    engine::Ref<engine::Text> _content;
    engine::Ref<engine::Image> _unlockImg;
    engine::Ref<engine::Image> _upgradeImg;
};

} // namespace Zor
