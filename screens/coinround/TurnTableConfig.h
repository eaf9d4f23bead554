#pragma once

#include "engine/scene/Component.h"

namespace Zor {

// The turntable of the coin-round result: how fast its arrow swings, set in the template.
class TurnTableConfig final : public engine::Component {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Degrees per second.
    float rollingSpeed = 1;
};

} // namespace Zor
