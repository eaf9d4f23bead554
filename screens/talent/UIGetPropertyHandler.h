#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <string>

namespace StaticData {
class SDWeaponUpgrade;
}

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

// Screen 1027, the talent the slot machine picked: its property, its gain over the top level and its
// rating; its button keeps the talent and closes the screen.
class UIGetPropertyHandler final : public Framework::IUIHandler {
public:
    UIGetPropertyHandler();
    ~UIGetPropertyHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    // data: the talent row id (a string, "<weapon>_<number>").
    void OnShow(const Data& data) override;

    // The registered handler, open or not; null before start-up registered it.
    static UIGetPropertyHandler* Get();

    void OnCloseClick();

    // Keeps the talent of the row id as its weapon's (saved at once, replacing an earlier one) and
    // redraws the weapon detail screen's talent; a row id without a number keeps nothing.
    static void StoreTalent(const std::string& rowId);

    engine::GameObject* ui() const { return _ui.get(); }
    const StaticData::SDWeaponUpgrade* row() const { return _sdWeaponUpgrade; }

private:
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _propetyName;
    engine::Ref<engine::Image> _propertyIcon;
    engine::Ref<engine::Image> _propertyRank;
    engine::Ref<engine::Text> _propertyVal;
    // The won row, null when the table lacks it.
    const StaticData::SDWeaponUpgrade* _sdWeaponUpgrade = nullptr;
    // Its id, as the screen was opened with it.
    std::string _rowId;
};

} // namespace Zor
