#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// Developer switches set on the main object's scene object.
class GM : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The user's character cannot be hit.
    bool selfCantAtk = false;
    // The user's character gains 50 energy per gain.
    bool energyPercentUp = false;
    // At home, when above 0, they replace the horizontal and vertical drop-in speeds.
    int homeEatCoinHrzSpeed = 0;
    int homeEatCoinVtcSpeed = 0;
    // When above 0, replaces the ragdoll's in-air steering factor.
    float aprConiVal = 0;
    // A super skill's lead-in uses the character camera's showcase camera.
    bool recordBigMove = false;
};

} // namespace Zor
