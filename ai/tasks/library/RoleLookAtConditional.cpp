/*
 * Tests whether the target is turned toward the character by comparing a dot product of two flat
 * directions with a cosine, so no angle has to be computed.
 */
#include "ai/tasks/library/RoleLookAtConditional.h"

#include "fighters/role/Role.h"
#include "framework/util/MathUtil.h"

#include "engine/behavior/TaskRegistry.h"

#include <glm/geometric.hpp>

namespace Zor {

ENGINE_REGISTER_TASK(RoleLookAtConditional)

void RoleLookAtConditional::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetTask::Fields(visit);
    visit("lookAtCos", lookAtCos);
}

engine::behavior::TaskStatus RoleLookAtConditional::OnUpdate() {
    if (!selfValue || !targetValue) {
        return Answer(false);
    }
    const glm::vec3 toSelf =
        Framework::MathUtil::Normalize(TaskFlatPositionOf(*selfValue) - TaskFlatPositionOf(*targetValue));
    // A larger cosine means a narrower cone: 0.5 accepts up to 60 degrees off the facing, 0 up to
    // 90.
    return Answer(glm::dot(TaskFlatForwardOf(*targetValue), toSelf) >= lookAtCos->Value);
}

} // namespace Zor
