#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Zor {

// A modal text with an ok and a close button. The opener passes the text and then sets the ok action,
// which runs once on ok and is forgotten on either button.
class UICommonAlertHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;

    void SetOkCallback(std::function<void()> callback) { _okCallback = std::move(callback); }
    void OnOkClick();
    void OnCloseClick();

private:
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Text> _desc;
    std::function<void()> _okCallback;
};

} // namespace Zor
