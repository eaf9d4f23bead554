#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Zor {

class BallTriggeer;

// Screen 1017, the ball purchase: 20 balls for 20 diamonds or 40 for a rewarded advertisement, opened
// by the court's ball when the user's character touches it with no balls left.
class UIBaksetballHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kInterstitialPlacement = "game_db";
    static constexpr const char* kBannerPlacement = "banner";
    // Balls an advertisement adds on top of a purchase.
    static constexpr int kAdsExtraBalls = 20;

    UIBaksetballHandler();

    void OnCreate(engine::GameObject* ui) override;
    // data: the ball that was touched (a BallTriggeer*), or none.
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIBaksetballHandler* Get();

    void OnCloseClick();
    void OnConfirmClick();
    void OnAdsClick();
    // Adds the balls, refreshes the court's board, closes the screen and puts the ball back at rest.
    void BuyBall(int cnt);

    // Balls a purchase gives.
    int ballCnt = 0;

private:
    void RefreshConfirm();

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _descText;
    // The confirm button's image, greyed while the diamonds fall short.
    engine::Ref<engine::Image> _goldImg;
    // The price in diamonds.
    int _needGold = 0;
    // The ball that opened the screen, or null.
    engine::Ref<BallTriggeer> _ballTrigger;
};

} // namespace Zor
