/*
 * Looks into the target's own controller, which must both aim at this character and be in the
 * Attack action.
 */
#include "ai/tasks/library/TargetAtkSelfConditional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(TargetAtkSelfConditional)

engine::behavior::TaskStatus TargetAtkSelfConditional::OnUpdate() {
    const RoleAI* ai = targetValue ? targetValue->rAI.get() : nullptr;
    // Without the selfValue test, a target aiming at nobody would match an absent character, null
    // against null.
    return Answer(ai && selfValue && ai->targetRole.get() == selfValue.get() &&
                  ai->aiAction == RoleAIAction::Attack);
}

} // namespace Zor
