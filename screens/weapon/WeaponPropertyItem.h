#pragma once

#include "fighters/weapons/EWeaponProperty.h"

#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace StaticData {
class SDWeaponUpgrade;
}

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

// The lookups of a weapon's numbers by level in its upgrade rows: row N of a weapon is
// "<weaponId>_<N>", rows 1 to 13 its levels and rows 14 to 25 its talents. An instance is one
// property bar of the weapon detail screen: the property's title, its value at the weapon's level on
// a bar that fills as the level grows, and the gain of the next level over it.
class WeaponPropertyItem {
public:
    // The top upgrade level; a weapon not owned or on trial fights at it.
    static constexpr int kMaxLvl = 13;

    // The id of the weapon's upgrade row at a level.
    static std::string GetWeaponLvlId(const std::string& weaponId, int lvl);
    // The row's value of the property; 0 for no row and for None, Cnt or any other value. The value
    // is the same whether it is for display or not.
    static float GetData(const StaticData::SDWeaponUpgrade* row, EWeaponProperty property, bool display);
    // The user's number: at level 13 for a weapon not owned or on trial, else at the owned weapon's
    // level with talent; 0 without that row.
    static float GetSelfPropertyData(const std::string& weaponId, EWeaponProperty property);
    // Another fighter's number at the level its caller chooses; 0 without that row.
    static float GetAIPropertyData(const std::string& weaponId, int lv, EWeaponProperty property);

    // The value as the property is shown (its size only; a gain has a leading "+"): speed in whole
    // percent, the attack interval with two decimals, times with one decimal and "s", counts and forces
    // as they stand.
    static std::string FormatValue(EWeaponProperty property, float val, bool upgrade);
    // Writes FormatValue into the text; nothing without a text.
    static void SetText(EWeaponProperty property, float val, engine::Text* text, bool upgrade);
    // The member's name, which is also the language key of the property's title.
    static std::string_view PropertyName(EWeaponProperty property);

    // Binds the bar's widgets under go; index is the bar's place 0 to 3 on the screen.
    void Init(engine::GameObject* go, int index);
    // Shows the property of the weapon at the level, the gain preview hidden.
    void Refresh(int lvl, const std::string& weaponId, EWeaponProperty property);
    // Shows what the next level adds to this bar.
    void RefrehNextLvl();
    // Puts the effect on the bar where the gain preview sits, for 2 s; a bar without its preview drops
    // the effect at once.
    void PlayUpgradeEffect(engine::GameObject* effect);
    // Fills the image (full above 0.9); unless it is the preview, the value text is centred on the
    // filled part.
    static void SetFillAmount(engine::Image* image, engine::Text* text, float val, bool isUpgrade);
    // How full the bar stands at a level: from the weapon's own start at level 1, a third of the rest at
    // each of the three levels that improve this bar, full at level 13.
    float GetProgress(int lvl) const;

    int index() const { return _index; }
    EWeaponProperty weaponProperty() const { return _weaponProperty; }

private:
    // The seconds an upgrade effect stays on the bar.
    static constexpr float kEffectTime = 2.0f;
    // How much of the bar the gain preview adds to the current fill.
    static constexpr float kPreviewStep = 0.25f;

    // The value of the bar's property in the weapon's row at a level.
    float ValueAt(int lvl) const;

    engine::Ref<engine::Text> _name;
    // The value at the current level, on the filled part of the front bar.
    engine::Ref<engine::Text> _curtext;
    // The next level's gain, on the preview bar.
    engine::Ref<engine::Text> _nextText;
    engine::Ref<engine::Image> _fillImg;
    engine::Ref<engine::Image> _upgradeImg;
    engine::Ref<engine::GameObject> _go;
    engine::Ref<engine::GameObject> _next;
    std::string _weaponId;
    EWeaponProperty _weaponProperty = EWeaponProperty::None;
    int _index = 0;
    int _lvl = 1;
    // The fill at level 1: 0.2 to 1.1 by weapon and property.
    float _firstProgress = 0;
};

} // namespace Zor
