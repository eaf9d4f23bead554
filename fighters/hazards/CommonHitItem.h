#pragma once

#include "fighters/hazards/PushHazard.h"

#include "engine/physics/ForceMode.h"

namespace Zor {

// A solid obstacle that bounces away any character touching it: up and away from the touching point.
class CommonHitItem : public PushHazard {
public:
    // Seconds before a character may be bounced again, on a new contact.
    static constexpr float kPushInterval = 0.2f;

    void Fields(engine::FieldVisitor& visitor) override;
    void OnCollisionEnter(const engine::Collision& contact) override;

    // Strength of the push on every bone.
    float force = 30;
    // How the push is applied to each bone.
    engine::ForceMode mode = engine::ForceMode::Impulse;
    // Share of the push that goes away from the contact point; the rest goes straight up.
    float forwardRatio = 0.5f;
};

} // namespace Zor
