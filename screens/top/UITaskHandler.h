#pragma once

#include "framework/screens/IUIHandler.h"

namespace Zor {

// Screen 1009, the tutorial and hint bubble beside the user's character's head, with the home scene's
// guide markers.
class UITaskHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;
    void OnLateUpdate(float dt) override;

    // The registered handler, open or not; null before start-up registered it.
    static UITaskHandler* Get();

    // Picks and shows the current hint.
    void Refresh();
    void Hide();
    // The tutorial step just finished.
    void FinishTask();
};

} // namespace Zor
