#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// A roll of the game's random source: success when a uniform number in [0, 1] is at least truePercent,
// so 0 always succeeds, 1 only on the top roll, and the chance of success is 1 - truePercent.
class RandomConditional : public engine::behavior::Conditional {
public:
    // truePercent's value when the asset gives none.
    static constexpr float kDefaultTruePercent = 0.5f;

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the threshold the roll must reach.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> truePercent;
};

} // namespace Zor
