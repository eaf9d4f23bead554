#include "ai/tasks/library/RoleMoveDownAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(RoleMoveDownAction)

namespace {

// How far ahead a way must lead, and the fan of ways tried when straight ahead does not.
constexpr float kLeaveDistance = 5.0f;
constexpr float kTotalAngle = 360.0f;
constexpr float kSplitCount = 9.0f;

} // namespace

engine::behavior::TaskStatus RoleMoveDownAction::OnUpdate() {
    if (!selfValue) {
        return Answer(false);
    }
    const glm::vec3 dir = AIUtility::GetLeaveFromObsDir(selfValue.get(), TaskFlatForwardOf(*selfValue),
                                                        kLeaveDistance, kTotalAngle, kSplitCount);
    if (RoleAI* ai = selfValue->rAI.get()) {
        ai->SetMoveDir(dir);
    }
    return Answer(true);
}

} // namespace Zor
