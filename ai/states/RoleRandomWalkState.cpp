#include "ai/states/RoleRandomWalkState.h"

namespace Zor {

void RoleRandomWalkState::OnEnter() {}

void RoleRandomWalkState::OnExit() {}

} // namespace Zor
