/*
 * Binds the state machine to the character its states steer.
 */
#include "ai/states/RoleAIFSM.h"

#include "fighters/role/Role.h"

namespace Zor {

RoleAIFSM::RoleAIFSM(Role* owner) : role(owner) {}

} // namespace Zor
