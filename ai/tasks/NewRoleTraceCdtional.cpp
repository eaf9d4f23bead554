/*
 * Permits a chase from the count of characters in view and the character's outside flag.
 */
#include "ai/tasks/NewRoleTraceCdtional.h"

#include "ai/controller/RoleAI.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleTraceCdtional)

engine::behavior::TaskStatus NewRoleTraceCdtional::OnUpdate() {
    const RoleAIVariables* variables = AIVariables();
    // Non-null variables imply a character, so selfValue is dereferenced only after that test.
    return Answer(variables && variables->inViewRoleCount > 0 && !selfValue->IsOutside);
}

} // namespace Zor
