#pragma once

#include "framework/screens/IUIHandler.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

// Screen 1018, a weapon's detail: its four property bars, upgrades by diamonds or an advertisement,
// its skins, its talent and equipping it.
class UIWeaponDetailHandler final : public Framework::IUIHandler {
public:
    static constexpr int MaxLvl = 13;
    // The super skill comes with this level.
    static constexpr int kSuperSkillLvl = 6;
    // Levels one rewarded advertisement grants.
    static constexpr int kAdsLevels = 3;
    // Below the top level the bar block sits this many units lower, under the level badge.
    static constexpr float kUpgradeDrop = 30;
    static constexpr const char* kInterstitialPlacement = "game_db";
    static constexpr const char* kBannerPlacement = "banner";
    static constexpr const char* kSkinAtlas = "Assets/ABData/Textures/UI/WeaponSkin.png";
    static constexpr const char* kUpgradeEffect = "Assets/ABData/Effects/texiao/Vemt/UI_shengji";
    static constexpr const char* kGroundUpgradeEffect = "Assets/ABData/Effects/texiao/Vemt/WQ_jiasu";
    static constexpr const char* kSuperSkillEffect = "Assets/ABData/Effects/texiao/Vemt/DZ_jiesuo";
    static constexpr const char* kSuperSkillSound = "Assets/ABData/Audios/sfx_weapon_unlock.ogg";
    static constexpr const char* kUpgradeGuideStep = "upgradeWeapon";

    UIWeaponDetailHandler();
    ~UIWeaponDetailHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    // data: the weapon's id (a string).
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIWeaponDetailHandler* Get();

    // Shows the chosen talent's gain over the top level and its rating.
    void RefreshTalent();
    // Level badge, bar block, bars, tip and the buttons of the weapon's level.
    void RefreshData();
    void RefreshSkin();
    void RefreshEquipInfo();
    // Shows the button group of the level and the next level's preview; the bar it improves, -1 at
    // the top level.
    int RefreshNextLvl();
    // The bar the next level improves.
    int GetNextIndex() const;
    void ToggleAll();
    // Shows the other skin; at the top level the choice is kept and worn.
    void ChangeSkin();

    void OnUpgradeClick();
    void OnAdsUpgradeClick();
    void OnAdsConfrimClick();
    void OnAdsConfrimCloseClick();
    void OnDressClick();
    void OnConfirmReplace();
    void OnStrongerClick();
    void OnCloseClick();

    void PlayUpgradeEffect();
    void PlaySuperSkillEffect();
    // An effect at the user character's feet for 2 s; nothing without the character's feet.
    static void PlayAtSelf(const char* path);

    const std::string& weaponId() const { return _weaponId; }
    int price() const { return _price; }
    int curLvl() const { return _curLvl; }
    int skinId() const { return _skinId; }
    int nextLvlIndex() const { return _nextLvlIndex; }
    // The diamonds the advertisement's levels would cost: the next level's price and those of the two
    // after it that exist below the cap.
    int AdsLevelsPrice() const;

private:
    // Three levels for the weapon, a step every half second; the screen follows while it is open on
    // that weapon, the effect at the user's character plays either way.
    engine::Task CoUpgrade(std::string weaponId, engine::Ref<engine::Object> life);
    // The tutorial's upgrade step, done by this upgrade.
    static void FinishUpgradeGuide();
    // The super-skill screen shows the weapon's new level.
    static void RefreshSuperSkill();
    // The upgrade effect on the bar the next level improves, when the screen is open.
    void PlayBarEffect();
    // The unlock's glow on the held weapon when it is that weapon, its burst, sound and toast.
    void PlaySuperSkillEffect(const std::string& weaponId);
    bool IsOpen() const { return _ui.get() != nullptr; }
    void SetEquipTexts(const std::string& text);
    void ShowAdsBox(bool show);

    // Bound to the handler's life: advertisement callbacks and upgrade tasks outlive neither.
    std::unique_ptr<engine::Object> _life;

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _lvlText;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Image> _skin;
    std::vector<std::unique_ptr<WeaponPropertyItem>> _propertyItem;
    std::string _weaponId;
    // Diamonds for the next level.
    int _price = 0;
    // The level without talent.
    int _curLvl = 1;
    engine::Ref<engine::GameObject> _threeUpgradeBtn;
    engine::Ref<engine::GameObject> _twoUpradeBtn;
    engine::Ref<engine::GameObject> _twoTalentBtn;
    engine::Ref<engine::Text> _twoUpgradePrice;
    engine::Ref<engine::Text> _threeUpgradePrice;
    engine::Ref<engine::Text> _twoEquipText;
    engine::Ref<engine::Text> _threeEquipText;
    engine::Ref<engine::Text> _twoTalentEquipText;
    engine::Ref<engine::Text> _talentTitle;
    engine::Ref<engine::Text> _talentVal;
    // 0 the first skin, 1 the second.
    int _skinId = 0;
    engine::Ref<engine::RectTransform> _upgradeGo;
    engine::Ref<engine::GameObject> _lockGo;
    engine::Ref<engine::GameObject> _bar1;
    engine::Ref<engine::GameObject> _barFull;
    // Rating backgrounds None, B, A, S.
    std::array<engine::Ref<engine::GameObject>, 4> _talentGo;
    engine::Ref<engine::GameObject> _talent;
    int _nextLvlIndex = -1;
    // The bar block's anchored position in the template: its place at the top level.
    glm::vec2 _upgradeLocalPos{0};
    engine::Ref<engine::GameObject> _adsConfrimTips;
    engine::Ref<engine::Text> _adsConfrimTipsText;
    engine::Ref<engine::Text> _levelTo6Tips;
};

} // namespace Zor
