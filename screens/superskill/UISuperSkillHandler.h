#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Object;
class Text;
} // namespace engine

namespace Zor {

class UIWeaponHandler;

// Screen 1015, the small panel that shows the equipped weapon's level toward its super skill and
// offers the skill for a rewarded advertisement.
class UISuperSkillHandler final : public Framework::IUIHandler {
public:
    static constexpr int kUnits = 13;
    // Above this level the super skill is there.
    static constexpr int kSkillAfterLvl = 5;
    // The fighter's own weapon: nothing to grow.
    static constexpr const char* kOwnWeapon = "Saliva";
    static constexpr const char* kEffect = "Assets/ABData/Effects/texiao/Vemt/DZ_jiesuo";
    static constexpr const char* kSound = "Assets/ABData/Audios/sfx_weapon_unlock.ogg";

    UISuperSkillHandler();
    ~UISuperSkillHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    // The screen manager's refresh redraws the weapon shown.
    void OnRefresh() override;

    // The registered handler, open or not; null before start-up registered it.
    static UISuperSkillHandler* Get();

    // Redraws when the panel is open and shows this weapon.
    void OnRefresh(const std::string& weaponId);
    // Closes the panel when it shows this weapon.
    void Close(const std::string& weaponId);

    void OnAdsClick();
    void OnUnlockClick();
    // Shows the "Fill" of the first index units.
    void SetProgress(int index);
    // The super skill's glow on the weapon the user's character holds, its burst at the character's
    // feet and its sound; without a character only the sound plays.
    void PlayUpgradeEffect();

    const std::string& weaponId() const { return _weaponId; }
    engine::GameObject* ui() const { return _uiGo.get(); }

private:
    // Bound to the handler's life: an advertisement's answer outlives it not.
    std::unique_ptr<engine::Object> _life;

    engine::Ref<engine::Button> _adsBtn;
    engine::Ref<engine::Button> _unlockBtn;
    engine::Ref<engine::Text> _unlockBtnText;
    engine::Ref<engine::Text> _desc;
    // Units 1 to 13, in order.
    std::vector<engine::Ref<engine::GameObject>> _progressList;
    // The registered weapon panel; the panel hides while it is open.
    UIWeaponHandler* _weaponHandler = nullptr;
    engine::Ref<engine::GameObject> _uiGo;
    engine::Ref<engine::Image> _icon;
    std::string _weaponId;
};

} // namespace Zor
