#pragma once

#include "framework/screens/IUIHandler.h"
#include "screens/results/ResultReward.h"

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Zor {

// What the result screens share: while one is up the user's character stands still, its prize is
// credited as it shows, and its buttons close it by its id.
class UIResultHandler : public Framework::IUIHandler {
public:
    explicit UIResultHandler(int32_t uiType) : _uiType(uiType) {}

    void OnCreate(engine::GameObject* go) override;
    void OnHide() override;
    void OnClose() override;

protected:
    // Holds the user's character still and credits the prize for the current view.
    void ShowPrize(int gold, int diamonds);
    void CloseScreen() const;
    // The screen object the prize was shown on; null once it is gone.
    engine::GameObject* view() const { return _view.get(); }

    ResultReward _reward;

private:
    int32_t _uiType;
    engine::Ref<engine::GameObject> _view;
};

} // namespace Zor
