#pragma once

#include "engine/scene/System.h"

namespace engine {

// Makes the input queued since the last frame visible at the start of this one.
class InputSystem final : public System {
public:
    static InputSystem& Get();
    void OnFrameStart() override;
};

} // namespace engine
