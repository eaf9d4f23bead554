#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// Circles its object about the world's vertical axis through the origin, at a fixed rate.
class CameraMovement : public engine::Behaviour {
public:
    // Degrees turned per second.
    static constexpr float kDegreesPerSecond = 75;

    void Update() override;
};

} // namespace Zor
