#include "ai/states/RoleAIStateBase.h"

#include "ai/states/RoleAIFSM.h"
#include "fighters/role/Role.h"

namespace Zor {

RoleAIStateBase::RoleAIStateBase(int stateId, RoleAIFSM* machine)
    : StateBase(stateId), fsm(machine), role(machine ? machine->role : nullptr) {}

} // namespace Zor
