#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Zor {

class APRController;

// Marks a foot of a ragdoll for a scene that wants one; it does nothing itself.
class FeetContact : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The ragdoll the foot belongs to.
    engine::Ref<APRController> APR_Player;
};

} // namespace Zor
