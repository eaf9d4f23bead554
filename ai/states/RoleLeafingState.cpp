/*
 * Runs the inherited random walk under the id AILeafingState.
 */
#include "ai/states/RoleLeafingState.h"

#include "ai/controller/AIConst.h"

namespace Zor {

RoleLeafingState::RoleLeafingState(RoleAIFSM* machine)
    : RoleRandomWalkState(AIConst::AILeafingState, machine) {}

} // namespace Zor
