/*
 * Turns the character's OnWall flag into success or failure; without a character it fails.
 */
#include "ai/tasks/NewRoleOnWallCdtional.h"

#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(NewRoleOnWallCdtional)

engine::behavior::TaskStatus NewRoleOnWallCdtional::OnUpdate() {
    return Answer(selfValue && selfValue->OnWall);
}

} // namespace Zor
