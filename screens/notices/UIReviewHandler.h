#pragma once

#include "framework/screens/IUIHandler.h"

namespace engine {
class GameObject;
}

namespace Zor {

// The rate-the-game dialog. While it shows, the user's character takes no input; showing it is
// stored at once, so it is offered once.
class UIReviewHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    void OnConfrimClick();
    void OnCancelClick();
};

} // namespace Zor
