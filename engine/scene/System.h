#pragma once

namespace engine {

// An engine service stepped by the frame loop (physics, input, animation, tweens, UI, rendering).
// Systems run in the order they were added.
class System {
public:
    virtual ~System() = default;

    // Start of the frame, before any component step: input is read here.
    virtual void OnFrameStart() {}
    // After the components' FixedUpdate: the physics world steps by the given scaled seconds.
    virtual void OnFixedStep(float) {}
    // After LateUpdate: animation, tweens and UI layout.
    virtual void OnLateFrame() {}
    // Drawing, after everything else of the frame has run.
    virtual void OnRender() {}
};

} // namespace engine
