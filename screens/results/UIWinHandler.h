#pragma once

#include "screens/results/UIResultHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Zor {

// The reward pop-up after an arena battle, opened at home with the diamonds won: "Confirm" takes
// them, "Double" doubles them for a rewarded advertisement. The diamonds are credited as the screen
// shows them, so a quit loses none; but the top bar counts them only once the player has taken them,
// as they fly in. The home island is told which way the player took them.
class UIWinHandler : public UIResultHandler {
public:
    static constexpr const char* kInterstitialPlacement = "game_jl";

    UIWinHandler();

    void OnCreate(engine::GameObject* go) override;
    // data: the diamonds won (a whole number).
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The diamonds in the purse that an open win screen still offers, which the top bar leaves out
    // until the player takes them; 0 with no such screen.
    static int DiamondsNotTaken();

    // "Confirm": closes the screen and lets the home island go on.
    void OnCloseClick();
    // "Double": plays the rewarded advertisement for the doubled amount.
    void OnDoubleClick();

private:
    void OnDoubled();

    // "x" and the diamonds won.
    engine::Ref<engine::Text> _diamondCnt;
    // The screen shows diamonds the player has not taken yet.
    bool _offering = false;
};

} // namespace Zor
