#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// Turns a weapon lying on the ground about the world up axis through its own position; the weapon
// switches it off while held and on again when dropped.
class WeaponRotation : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Update() override;

    // Degrees per second.
    float speed = 10;
};

} // namespace Zor
