#pragma once

#include "fighters/hazards/PushHazard.h"

namespace Zor {

// A launcher pad: throws any character that enters it steeply up and along its own facing.
class RolePushObj : public PushHazard {
public:
    // Seconds before a character may be thrown again, once it enters anew.
    static constexpr float kPushInterval = 1;

    void Fields(engine::FieldVisitor& visitor) override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Strength of the throw on every bone, as an impulse.
    float force = 30;
    // Share of the character's facing added to the upward throw.
    float forwardRatio = 0.5f;
};

} // namespace Zor
