/*
 * Asks the character's controller whether it has a target point; a missing character or controller
 * counts as a no.
 */
#include "ai/coinround/tasks/HasTargetPointCdtional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(HasTargetPointCdtional)

engine::behavior::TaskStatus HasTargetPointCdtional::OnUpdate() {
    const Role* role = selfValue.get();
    return Answer(role && role->rAI && role->rAI->HasTargetPoint());
}

} // namespace Zor
