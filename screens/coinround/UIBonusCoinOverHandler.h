#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <vector>

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

class TurnTableConfig;

// The coin-round result: the winnings, and an arrow swinging over five bands x1 to x5. The player takes
// the winnings as they are, or stops the arrow to multiply them (behind a rewarded advertisement once
// past the first battles). The winnings themselves were credited as the round ended; this screen
// credits only what a multiplier adds, and the coins flying to the top bar are a picture of it.
class UIBonusCoinOverHandler : public Framework::IUIHandler {
public:
    // The arrow's end angle and the width of a band, in degrees.
    static constexpr float tableRotationMark = 90.0f;
    static constexpr float singleAngle = 36.0f;
    static constexpr int kBands = 5;
    // Above this stored battle count the multiplier costs a rewarded advertisement.
    static constexpr int kFreeMultiplyBattles = 2;
    static constexpr const char* kInterstitialPlacement = "game_yxz";
    static constexpr const char* kOverState = "Over";
    static constexpr const char* kPopupState = "GameoverPopup";

    // The band (1 to 5) under an arrow at that angle, in degrees within (-180, 180].
    static int BandOf(float angle);
    // How many icons fly for an amount won: 15 up to 200, 26 up to 500, 40 above, never more than it.
    static int IconCount(int amount);
    // The final panel's line: the amount and its factor.
    static std::string FactorText(int amount, int factor);

    void OnCreate(engine::GameObject* view) override;
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    void OnClose() override;

    void OnAdsBtnClick();
    void OnNormalBtnClick();
    void OnFinalResultClick();

    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::RectTransform> _rt;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<engine::GameObject> _effect;
    engine::Ref<engine::Button> _adsBtn;
    engine::Ref<engine::Button> _normalBtn;
    engine::Ref<engine::Button> _confirmBtn;
    engine::Ref<engine::Text> _goldText;
    engine::Ref<engine::Text> _diamondText;
    engine::Ref<engine::RectTransform> _turnArrowRectTrans;
    engine::Ref<engine::GameObject> _TurnTableHighlightParent;
    // The band highlights x1 to x5, in child order.
    std::vector<engine::Ref<engine::GameObject>> _TurnTableHiglights;
    engine::Ref<TurnTableConfig> _turnTableConfig;
    engine::Ref<engine::GameObject> _containerGo;
    engine::Ref<engine::GameObject> _finalGo;
    engine::Ref<engine::Text> _goldFinalText;
    engine::Ref<engine::Text> _diamondFinalText;

    bool inTableRolling = false;
    // The arrow moves towards -90 degrees.
    bool tableRollingRight = true;
    float tableRollingAngle = 0;
    // The highlight shown last: its index, or -1.
    int lastHighlightTable = -1;
    // The winnings and the band under the arrow.
    int _gold = 0;
    int _diamond = 0;
    int _multiply = 1;

private:
    void StartTurnTableRolling();
    void UpdateTurnTable();
    engine::Task EndTurnTableRollingSync();
    void MultiAddRes();
    // The advertisement's answer for the showing it was asked in.
    void OnMultiplyAds(bool rewarded, int showing);
    // Credits what the multiplier adds to the winnings, once per showing.
    void CreditMultiplied();
    void ShowResult();
    void CloseUI();
    void PlayGoldEffect();
    void OpenSuperSkill() const;
    static void SetUserInput(bool on);

    // Counts the showings, so an answer that comes after a close changes nothing.
    int _showing = 0;
    // The stop routine runs; the multiplier has been credited in this showing.
    bool _stopping = false;
    bool _multiplied = false;
};

} // namespace Zor
