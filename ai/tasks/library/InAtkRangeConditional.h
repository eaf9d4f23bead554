#pragma once

#include "ai/tasks/library/RoleTargetTask.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success when the target is within a range of the character, measured between their outlines (both
// AI radii taken off the distance of their centres).
class InAtkRangeConditional : public RoleTargetTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Input: the range between the outlines.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> targetRange;
};

} // namespace Zor
