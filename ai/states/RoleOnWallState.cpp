/*
 * Runs the inherited random walk under the id AILeaveWallState.
 */
#include "ai/states/RoleOnWallState.h"

#include "ai/controller/AIConst.h"

namespace Zor {

RoleOnWallState::RoleOnWallState(RoleAIFSM* machine)
    : RoleRandomWalkState(AIConst::AILeaveWallState, machine) {}

} // namespace Zor
