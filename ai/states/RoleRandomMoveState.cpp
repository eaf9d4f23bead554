/*
 * Runs the inherited random walk under the id AIRandomMoveState, adding nothing else.
 */
#include "ai/states/RoleRandomMoveState.h"

#include "ai/controller/AIConst.h"

namespace Zor {

RoleRandomMoveState::RoleRandomMoveState(RoleAIFSM* machine)
    : RoleRandomWalkState(AIConst::AIRandomMoveState, machine) {}

} // namespace Zor
