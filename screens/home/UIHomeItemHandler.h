#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

class HomeTrigger;
class UIHomeItem;

// Screen 1001, the home island's heads-up layer: diamond collection, the cup-gift marker, the
// new-weapon and set-match buttons, and the furniture buy pop-up that follows the user's character.
class UIHomeItemHandler final : public Framework::IUIHandler {
public:
    // The cup-gift marker shows while the user's character is closer than 30 units to the podium.
    static constexpr float kGiftDistanceSq = 900;
    // The new-weapon offer waits for this many battles and stops above this level.
    static constexpr int kNewWeaponBattles = 3;
    static constexpr int kNewWeaponMaxLvl = 12;
    // Seconds between collections when the constants table lacks its row: the wait is never skipped.
    static constexpr float kDefaultCollectInterval = 600;

    UIHomeItemHandler();
    ~UIHomeItemHandler() override;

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

    // Shows the marker with the award icon of the battle card.
    void ShowGift(const std::string& id);
    // The "FlashLight" offer applies: enough battles, and the weapon missing or not yet near its cap.
    static bool CheckShowNewWeapon();

    // Diamonds the next collection yields.
    int collectCnt() const { return _collectCnt; }
    // The buy pop-up, once made; null before the first spot asked for it and after the screen closed.
    const UIHomeItem* item() const { return _item.get(); }

private:
    void BindCollect(engine::GameObject* ui);
    void BindOffers(engine::GameObject* ui);
    void BindButtons(engine::GameObject* ui);
    void OnCollectClick();
    void OnNewWeaponClick();
    void RedrawCollectTime();
    void RefreshNoAdsText();
    // The hidden double-offer timers: the remaining time, the idle bar or the running effect.
    static void RedrawDoubleTimer(float seconds, int& lastShown, const engine::Ref<engine::Text>& text,
                                  const engine::Ref<engine::GameObject>& bar,
                                  const engine::Ref<engine::GameObject>& effect);
    // The local point of the screen's rect where the main camera sees the world point.
    glm::vec2 ToScreen(const glm::vec3& world) const;
    void PlaceGift();

    // The screen object.
    engine::Ref<engine::GameObject> _ui;
    // The screen's canvas, parent of the buy popup.
    engine::Ref<engine::Canvas> _canvas;
    // The buy popup, made on first use, dropped on close.
    std::unique_ptr<UIHomeItem> _item;
    // The screen's rect: the space of every world-to-screen conversion.
    engine::Ref<engine::RectTransform> _rectTran;
    // The cup-gift marker.
    engine::Ref<engine::RectTransform> _cupGift;
    // A battle-card award is waiting.
    bool _showGift = false;
    // Diamond collection is possible.
    bool _canCollect = false;
    // Countdown and yield of the collect button.
    engine::Ref<engine::Text> _collectTimeText;
    engine::Ref<engine::Text> _collectCntText;
    // Seconds since the last collection.
    float _collectDt = 0;
    // Whole seconds of _collectDt last shown; -1 draws at the next frame.
    int _lastColldectDT = -1;
    // Whole seconds of the double timers last shown; -1 on every show.
    int _lastDoubleDiamondTime = -1;
    int _lastDoubleCupsTime = -1;
    // Seconds between collections.
    float _collectInterval = 0;
    // Diamonds the next collection yields.
    int _collectCnt = 1;
    // The collect button.
    engine::Ref<engine::GameObject> _collectDiamond;
    // The countdown ring.
    engine::Ref<engine::Image> _collectFillImg;
    // Icon of the cup-gift marker.
    engine::Ref<engine::Image> _giftImg;
    // Offer buttons, kept hidden.
    engine::Ref<engine::Button> _doubleCup;
    engine::Ref<engine::Button> _doubleDiamond;
    // The offer confirmation box.
    engine::Ref<engine::GameObject> _confirm;
    // Remaining time of the double offers.
    engine::Ref<engine::Text> _doubleDiamondTimeText;
    engine::Ref<engine::Text> _doubleCupTimeText;
    // Idle bar and running effect of each offer.
    engine::Ref<engine::GameObject> _doubleDiamondBar;
    engine::Ref<engine::GameObject> _doubleCupBar;
    engine::Ref<engine::GameObject> _doubleDimaondEffect;
    engine::Ref<engine::GameObject> _doubleCupEffect;
    // The no-ads offer button, kept hidden.
    engine::Ref<engine::Button> _noAdsBtn;
    // Rewarded ads needed for the no-ads offer.
    int _noAdsNeedCnt = 0;
    // Diamond icon of the confirmation box's Ok button.
    engine::Ref<engine::GameObject> _diamondGo;
    // "{0}/{1}" counter of the no-ads button.
    engine::Ref<engine::Text> _noAdsText;
    // The new-weapon button.
    engine::Ref<engine::Button> _newWeaponBtn;
    // The set-match button.
    engine::Ref<engine::Button> _matchBtn;
};

} // namespace Zor
