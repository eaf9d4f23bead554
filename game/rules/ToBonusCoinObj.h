#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>

namespace Zor {

// Marks the home island's coin-round entry; its fields are scene data and nothing acts on them.
class ToBonusCoinObj : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    float stayJumpTimer = 1.5f;
    bool waitJump = false;
    bool startJump = false;
    int32_t roleJumpCDIdx = -1;
};

} // namespace Zor
