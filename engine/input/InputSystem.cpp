#include "engine/input/InputSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/StepHold.h"

namespace engine {

InputSystem& InputSystem::Get() {
    static InputSystem system;
    // Input is read while the steps are held, so that the platform's overlays can be clicked.
    static const bool runsWhileHeld = (StepHold::RunWhileHeld(&system, true), true);
    (void)runsWhileHeld;
    return system;
}

void InputSystem::OnFrameStart() {
    Input::BeginFrame(Time::unscaledDeltaTime());
}

} // namespace engine
