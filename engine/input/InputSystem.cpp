#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem& InputSystem::Get() {
    static InputSystem system;
    return system;
}

void InputSystem::OnFrameStart() {
    Input::BeginFrame(Time::unscaledDeltaTime());
}

} // namespace engine
