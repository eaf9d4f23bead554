#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace StaticData {
class SDWeaponUpgrade;
}

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

// One cell of the talent slot machine's columns: a talent row's property name (a name cell) or its
// gain over the top level with its rating (a value cell). The cell scrolls down its column and wraps
// back to the top; slowing down after a paid spin, it picks its row when it stops on the selection line.
class UIRandomPropertyItem {
public:
    // Spin speed at the start of a spin and the drift speed, in canvas units per second.
    static constexpr float kSuperSpeed = 2000;
    static constexpr float kNormalSpeed = 50;
    // The spin slows by this many units per second each second.
    static constexpr float kSlowDown = 350;
    // A cell this close to the selection line, once slowed down, picks its row.
    static constexpr float kSelectDistance = 5;
    // After this many seconds of spinning the first cell tested picks its row wherever it stands.
    static constexpr float kMaxSpinTime = 7;
    // Below this the cell leaves the column, and comes back this much higher: three cells over 441 units.
    static constexpr float kWrapBottom = -170;
    static constexpr float kWrapDistance = 441;

    UIRandomPropertyItem();

    // Binds the cell's widgets and shows the talent row.
    void Init(engine::GameObject* go, bool isName, const std::string& weaponId);
    // Shows the talent row of that id ("<weapon>_<number>").
    void RefreshData(const std::string& weaponId);
    // The idle drift; true when the cell wrapped to the top.
    bool NormalMove(float dt);
    // The spin; true when the cell wrapped to the top.
    bool SuperMove(float dt);
    void BeginSuperMove();

    const std::string& weaponId() const { return _weaponId; }
    const StaticData::SDWeaponUpgrade* row() const { return _sdWeaponUpgrade; }
    float superSpeed() const { return _superSpeed; }
    // The cell's place in its column; 0 without its rect transform.
    float y() const;

    // The language text of the row's property; empty without a row.
    static std::string NameText(const StaticData::SDWeaponUpgrade* row);
    // The row's gain over the weapon's top level in its property, as the weapon screens write gains.
    static std::string GainText(const StaticData::SDWeaponUpgrade* row);
    // The rating's plate and badge (1 B, 2 A, 3 S); any other rating leaves both as they are.
    static void SetRating(int rating, engine::Image* icon, engine::Image* rank);
    // The weapon id of a talent row id: the text before its first "_".
    static std::string WeaponOf(const std::string& rowId);

private:
    void MoveDown(float distance);
    // Below the column's bottom the cell goes back to its top; true when it did.
    bool Wrap();

    engine::Ref<engine::GameObject> _go;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    // The rating badge, value cells only.
    engine::Ref<engine::Image> _rank;
    bool _isName = false;
    float _superSpeed = kSuperSpeed;
    // Seconds since the spin started.
    float _beginSpeed = 0;
    // The cell's row, null when the table lacks it.
    const StaticData::SDWeaponUpgrade* _sdWeaponUpgrade = nullptr;
    // The cell's talent row id.
    std::string _weaponId;
};

} // namespace Zor
