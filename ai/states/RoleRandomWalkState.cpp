/*
 * Starts the controller's random walk on entry, unless one is already running, and stops it on
 * exit.
 */
#include "ai/states/RoleRandomWalkState.h"

#include "ai/controller/RoleAI.h"

namespace Zor {

void RoleRandomWalkState::OnEnter() {
    if (RoleAI* ai = Ai(); ai && !ai->inRandomMove) {
        ai->StartRandomMove();
    }
}

void RoleRandomWalkState::OnExit() {
    if (RoleAI* ai = Ai()) {
        ai->StopRandomMove();
    }
}

} // namespace Zor
