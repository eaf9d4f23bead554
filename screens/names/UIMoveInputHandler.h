#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace Zor {

class InputPoint;

// The holder of an on-screen joystick, placed at a given point. The player steers by a free drag
// anywhere on the screen, read by the character's input itself, so nothing in the game opens it;
// it stays registered, and every scene load hides it.
class UIMoveInputHandler : public Framework::IUIHandler {
public:
    static constexpr const char* kTemplateName = "UIMoveInput";
    static constexpr const char* kInputParentPath = "InputParent";

    void OnCreate(engine::GameObject* view) override;
    // Data: one glm::vec3 whose x and y are the joystick's anchored position.
    void OnShow(const Data& data) override;

    // The screen's object, kept across scene loads.
    engine::Ref<engine::GameObject> go;
    // The joystick holder.
    engine::Ref<engine::RectTransform> inputParent;
    // The knob.
    engine::Ref<InputPoint> pointHandler;
};

} // namespace Zor
