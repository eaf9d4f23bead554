#pragma once

#include "framework/screens/IUIHandler.h"

namespace StaticData {
class SDWeapon;
} // namespace StaticData

namespace Zor {

// Screen 1002, the main-stage weapon's panel (speed-up and claim), and the game's one way to equip and
// unequip the user's weapon, reached whether or not the panel is open.
class UIWeaponHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIWeaponHandler* Get();

    void DressWeapon(const StaticData::SDWeapon* sdweapon, bool tryWeapon);
    void TakeOffWeapon(const StaticData::SDWeapon* sdweapon);
    // The panel's object exists.
    bool isShow() const;
};

} // namespace Zor
