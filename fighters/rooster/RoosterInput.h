#pragma once

#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

class Rooster;

// The kinematic rooster's input: the first finger's offset from a point at the screen's horizontal
// centre, a quarter of its height up from the bottom, in pixels.
class RoosterInput : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    void Init(Rooster* owner);
    // Reads the first finger while it moves or holds still; otherwise the input is zero.
    void OnUpdate();
    // abs(inputX) + abs(inputZ) below 0.01.
    bool IsMoveInputZero() const;
    void ResetInputValue();
    // Raises StartAttackAction while input is on.
    void StartAttack();
    void OnDead();

    // Horizontal offset of the finger (right positive), and vertical (up positive), in pixels.
    float inputX = 0;
    float inputZ = 0;
    // Raised by StartAttack.
    Framework::MulticastAction<> StartAttackAction;
    // The rooster this input steers.
    engine::Ref<Rooster> rooster;
    // When clear the input stays zero.
    bool canInput = true;
    // Axis names kept with the template; the finger is read instead.
    std::string inputXAxis = "Horizontal";
    std::string inputZAxis = "Vertical";
};

} // namespace Zor
