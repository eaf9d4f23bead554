#pragma once

#include "framework/events/Callback.h"
#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace Zor {

// The coin-round HUD: the round's clock, the big countdown of its last ten seconds with a tick, the
// user's tally of coins and diamonds, and the end banner. It hears the round only over the event bus.
class UIBonusCoinHandler : public Framework::IUIHandler {
public:
    // The tick of the last ten seconds.
    static constexpr const char* kTickSound = "Assets/ABData/Audios/daojishi.ogg";
    // Seconds after the end at which the banner's hint shows.
    static constexpr float kTipsDelay = 3.5f;
    // The big countdown shows while this many whole seconds or fewer are left.
    static constexpr int kFinalSeconds = 10;

    void OnCreate(engine::GameObject* view) override;
    void OnShow(const Data& data) override;
    void OnHide() override;
    void OnClose() override;
    void OnLateUpdate(float dt) override;

    // Event handlers: the clock's tick with the seconds left, the end, a coin or a diamond credited.
    void RefreshResumeTime(float time);
    void OnBattleEnd();
    void OnSelfEatCoin();
    void OnSelfEatDiamond();
    // The banner's mask: the banner goes.
    void CloseEndBattleTips();

    // The round's clock, its minutes and seconds, and the two tallies.
    engine::Ref<engine::GameObject> cdHolder;
    engine::Ref<engine::Text> cdTime;
    engine::Ref<engine::Text> coinCount;
    engine::Ref<engine::Text> diamondCount;
    // The end banner and its mask button.
    engine::Ref<engine::GameObject> battleEndHolder;
    engine::Ref<engine::Button> closeEndTipsBtn;
    // The big countdown and its number.
    engine::Ref<engine::GameObject> finalCD;
    engine::Ref<engine::Text> finalCdText;
    // The banner's hint; optional in the template.
    engine::Ref<engine::GameObject> _tips;
    // The round has ended, and the engine time it ended at.
    bool _end = false;
    double _endTime = 0;
    // The clock has been shown since the screen was opened or last hidden.
    bool refreshedTime = false;

private:
    Framework::Callback<float> RefreshResumeTimeAction =
        Framework::Callback<float>::Bind<&UIBonusCoinHandler::RefreshResumeTime>(this);
    Framework::Callback<> OnBattleEndAction = Framework::Callback<>::Bind<&UIBonusCoinHandler::OnBattleEnd>(this);
    Framework::Callback<> OnSelfEatCoinAction =
        Framework::Callback<>::Bind<&UIBonusCoinHandler::OnSelfEatCoin>(this);
    Framework::Callback<> OnSelfEatDiamondAction =
        Framework::Callback<>::Bind<&UIBonusCoinHandler::OnSelfEatDiamond>(this);
};

} // namespace Zor
