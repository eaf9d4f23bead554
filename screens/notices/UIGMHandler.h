#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
} // namespace engine

namespace Zor {

// The debug panel for the home coin flight's speeds and the ragdoll's in-air steering factor. A text
// that does not parse changes nothing.
class UIGMHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;

    void OnAPRChanged();

private:
    void TogglePanel();
    void ApplyHrzSpeed();
    void ApplyVtcSpeed();

    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Button> _btnGM;
    engine::Ref<engine::Button> _btnChangeHrzSpeed;
    engine::Ref<engine::Button> _btnChangeVtcSpeed;
    engine::Ref<engine::InputField> _iptChangeHrzSpeed;
    engine::Ref<engine::InputField> _iptChangeVtcSpeed;
    engine::Ref<engine::InputField> _arpVal;
};

} // namespace Zor
