#pragma once

#include "framework/screens/IUIHandler.h"

namespace Zor {

class HomeTrigger;

// Screen 1001, the home island's heads-up layer: diamond collection, the cup-gift marker, the
// new-weapon and set-match buttons, and the furniture buy pop-up that follows the user's character.
class UIHomeItemHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;
    void OnUpdate(float dt) override;
    void OnLateUpdate(float dt) override;

    // The registered handler, open or not; null before start-up registered it.
    static UIHomeItemHandler* Get();

    void ShowBtn(HomeTrigger* trigger);
    void HideBtn();
    void RefreshGift();
    void HideGift();
    void ShowCollectDiamond();
    void RefreshCollectDimaondCnt();
    // The no-ads counter and the new-weapon button.
    void Refresh();
    void HideNewWeaponBtn();
    void HideNewWeaponAds();
};

} // namespace Zor
