#pragma once

#include "framework/tools/EJoyStickMode.h"

#include <glm/glm.hpp>

namespace Framework {

// Reads a screen joystick from the primary pointer; its owner steps it each frame.
class JoyStickContronller {
public:
    void SetMode(EJoyStickMode mode) { _mode = mode; }
    void Update(float dt);

    // The finger's offset from the press point, in pixels.
    glm::vec2 deltaMove{0.0f};
    glm::vec2 _pressedPos{0.0f};
    EJoyStickMode _mode = EJoyStickMode::Fixed;
};

} // namespace Framework
