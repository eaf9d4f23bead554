/*
 * Compares the flat gap between two characters' outlines with a range read from the tree; height
 * plays no part.
 */
#include "ai/tasks/library/InAtkRangeConditional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

#include <glm/geometric.hpp>

namespace Zor {

ENGINE_REGISTER_TASK(InAtkRangeConditional)

void InAtkRangeConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetTask::Fields(visit);
    visit("targetRange", targetRange);
}

engine::behavior::TaskStatus InAtkRangeConditional::OnUpdate() {
    if (!selfValue || !targetValue) {
        return Answer(false);
    }
    const float centres = glm::distance(TaskFlatPositionOf(*selfValue), TaskFlatPositionOf(*targetValue));
    // If the radius were 0.5, centres 3 apart would leave a gap of 2, which a range of 2 accepts.
    // Overlapping outlines give a negative gap, so even a range of 0 succeeds.
    return Answer(targetRange->Value >= centres - 2 * RoleAI::kRoleRadius);
}

} // namespace Zor
