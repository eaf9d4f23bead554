#pragma once

#include "framework/screens/IUIHandler.h"
#include "screens/cards/UIBattleCardItem.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ScrollRect;
class Transform;
} // namespace engine

namespace Zor {

// Screen 1019, the cup track: one row per battle card, built once per home visit and hidden (not closed)
// by its close button; currency awards fly to the top bar, the closet and cup statues show their island
// once the list is closed.
class UIBattleCardHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kInState = "UIBattleCard";
    static constexpr const char* kOutState = "UIBattleCardOut";
    static constexpr const char* kInterstitialPlacement = "game_lc";
    static constexpr const char* kBannerPlacement = "banner";
    // The top bar shown for a currency award stays this long after the last one.
    static constexpr float kTopBarTime = 1.5f;
    // The out animation plays this long before the screen is hidden.
    static constexpr float kCloseTime = 0.5f;
    static constexpr float kScrollTime = 1;

    UIBattleCardHandler();
    ~UIBattleCardHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIBattleCardHandler* Get();

    void OnCloseClick();
    // A currency award: credited at once, shown on the top bar for a moment.
    void AddDiamond(int cnt);
    void AddGold(int cnt);
    // A closet or cup statue was won while the list is up: its island shows when the list closes.
    void GetCloset();
    void GetCup();

    // Where the list scrolls to on showing: the index of the first card whose free award is unclaimed,
    // over the card count (1 when all are claimed).
    static float ScrollRatio();

    const std::vector<std::unique_ptr<UIBattleCardItem>>& items() const { return _uiBattleCardItemList; }
    bool getCloset() const { return _getCloset; }
    bool getCup() const { return _getCup; }

private:
    // The top bar fades out kTopBarTime after the last currency award, while the list is still up.
    void StartHideTop();
    void StopHideTop();
    engine::Task CoHideTop(engine::Ref<engine::Object> life);
    // The out animation's time, then the top bar back, the islands of what was won and the list hidden.
    engine::Task CoClose(engine::Ref<engine::Object> life);

    // Bound to the handler's life: routines on the home host stop reading it once it is gone.
    std::unique_ptr<engine::Object> _life;
    // The screen object.
    engine::Ref<engine::GameObject> _ui;
    // The rows' parent and the hidden row template.
    engine::Ref<engine::Transform> _itemParent;
    engine::Ref<engine::GameObject> _item;
    // The rows in table order.
    std::vector<std::unique_ptr<UIBattleCardItem>> _uiBattleCardItemList;
    // A closet or cup statue was won during this showing.
    bool _getCloset = false;
    bool _getCup = false;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::ScrollRect> _scrollRect;
    // The pending hide of the top bar on the home host, or none.
    engine::Coroutine _hideTopCoroutine;
};

} // namespace Zor
