#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

class APRController;

// Measures how hard a bone of a ragdoll strikes what it touches; nothing in the game reacts to it.
class ImpactContact : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The ragdoll the bone belongs to; without one no contact is measured.
    engine::Ref<APRController> APR_Player;
    // The relative speed of the last contact that began, in units a second.
    float lastImpactSpeed = 0;
};

} // namespace Zor
