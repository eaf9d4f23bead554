#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

// The frame shared by the home island's small purchase dialogs: a close button in the title, and a
// confirm button showing the price, greyed while the player cannot pay. A dialog holds the player's
// fighter still while it is up, and brings the banner back as it closes.
class UIPurchaseHandler : public Framework::IUIHandler {
public:
    // Paths under the screen object.
    static constexpr const char* kCloseButton = "Bottom/Title/Button";
    static constexpr const char* kConfirmButton = "Bottom/Finish/Confirm";
    static constexpr const char* kPriceText = "Bottom/Finish/Confirm/Text";
    static constexpr const char* kDescText = "Bottom/Finish/Text";
    // The interstitial placement asked for as a dialog opens.
    static constexpr const char* kInterstitialPlace = "game_db";

    void OnCreate(engine::GameObject* ui) override;
    void OnClose() override;

    void OnCloseClick();
    virtual void OnConfirmClick() = 0;

    int needGold() const { return _needGold; }
    // The confirm button shows greyed.
    bool confirmGray() const;

protected:
    explicit UIPurchaseHandler(int32_t uiType) : _uiType(uiType) {}

    // What every opening does first: the banner goes, an interstitial is asked for (subject to its
    // minimum gap) and the player's fighter stops taking input.
    static void BeginShow();
    // The price on the confirm button, greyed unless the player can pay it.
    void ShowPrice(int price, bool canPay);
    void SetConfirmGray(bool gray);

    // The screen object and its widgets.
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Image> _goldImg;
    // The price of one purchase.
    int _needGold = 0;

private:
    // The screen's own id, which its close button closes.
    int32_t _uiType;
};

} // namespace Zor
