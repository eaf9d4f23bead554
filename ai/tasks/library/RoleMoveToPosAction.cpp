#include "ai/tasks/library/RoleMoveToPosAction.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleMoveToPosAction)

namespace {

// Close enough to the point to count as there.
constexpr float kArriveDistance = 1.0f;

} // namespace

void RoleMoveToPosAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetTask::Fields(visit);
    visit("targetPosition", targetPosition);
}

engine::behavior::TaskStatus RoleMoveToPosAction::OnUpdate() {
    if (!selfValue || !targetValue || targetPosition->Value == glm::vec3(0.0f)) {
        return Answer(false);
    }
    if (RoleAI* ai = selfValue->rAI.get()) {
        // First, so the body turns toward this target and not the one before.
        ai->SetTargetRole(targetValue.get());
        ai->SetDestination(ai->tempTargetPath, targetValue.get(), targetPosition->Value, kArriveDistance);
    }
    return Answer(true);
}

} // namespace Zor
