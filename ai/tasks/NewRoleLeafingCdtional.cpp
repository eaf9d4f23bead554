/*
 * Answers from the character's own isLeafing flag, so no controller is needed; without a character
 * it fails.
 */
#include "ai/tasks/NewRoleLeafingCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleLeafingCdtional)

engine::behavior::TaskStatus NewRoleLeafingCdtional::OnUpdate() {
    return Answer(selfValue && selfValue->isLeafing);
}

} // namespace Zor
