#pragma once

#include "framework/screens/IUIHandler.h"

namespace Zor {

// Screen 1018, a weapon's detail: its four property bars, upgrades by diamonds or an advertisement,
// its skins, its talent and equipping it.
class UIWeaponDetailHandler final : public Framework::IUIHandler {
public:
    static constexpr int MaxLvl = 13;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIWeaponDetailHandler* Get();

    void RefreshTalent();
};

} // namespace Zor
