#pragma once

#include "data/docs/DocMgr.h"
#include "framework/screens/IUIHandler.h"
#include "screens/talent/UIRandomPropertyItem.h"

#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
} // namespace engine

namespace Zor {

// Screen 1026, the talent slot machine of a weapon at the top level: three rows of a property name
// and its gain drift by; a spin for diamonds speeds them up, slows them down and the row that stops on
// the selection line is the weapon's talent.
class UIRandomPropertyHandler final : public Framework::IUIHandler {
public:
    static constexpr int kPrice = 30;
    // Talent rows are numbered from 14 up to, not including, 26.
    static constexpr int kFirstTalent = 14;
    static constexpr int kTalentEnd = 26;
    static constexpr int kRows = 3;
    static constexpr const char* kSpinState = "Animation_UI_zhuanzhuanji_D";
    static constexpr const char* kInterstitialPlacement = "game_lc";

    UIRandomPropertyHandler();
    ~UIRandomPropertyHandler() override;

    void OnCreate(engine::GameObject* ui) override;
    // data: the weapon's id (a string).
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    // A spin cut short by the screen closing under it stores what was paid and what was picked so far.
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIRandomPropertyHandler* Get();

    void OnTryClick();
    void OnCloseClick();
    // The cell stopped on its row: the first pick of a spin stores that talent and shows it.
    void SelectProperty(UIRandomPropertyItem* item);

    engine::GameObject* ui() const { return _ui.get(); }
    bool startRandom() const { return _startRandom; }
    bool stopRandom() const { return _stopRandom; }
    const std::vector<std::unique_ptr<UIRandomPropertyItem>>& propNameList() const { return _propNameList; }
    const std::vector<std::unique_ptr<UIRandomPropertyItem>>& propValList() const { return _propValList; }

private:
    // A random talent row id of the weapon.
    std::string RandomRowId() const;

    std::string _weaponId;
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Button> _tryBtn;
    engine::Ref<engine::Image> _btnImg;
    // The price on the spin button.
    engine::Ref<engine::GameObject> _diamond;
    engine::Ref<engine::Animator> _animtor;
    // Name cells and value cells, row by row.
    std::vector<std::unique_ptr<UIRandomPropertyItem>> _propNameList;
    std::vector<std::unique_ptr<UIRandomPropertyItem>> _propValList;
    // A paid spin is running.
    bool _startRandom = false;
    // A talent was picked.
    bool _stopRandom = false;
    // From the payment to the pick the saves wait, so the diamonds are stored with the talent they bought.
    std::optional<DocMgr::SaveGroup> _paidSpin;
};

} // namespace Zor
