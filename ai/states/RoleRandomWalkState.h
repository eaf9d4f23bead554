#pragma once

#include "ai/states/RoleAIStateBase.h"

namespace Zor {

// A state that walks the character about at random while it lasts: the random walk starts on entry and
// stops (the outer input zeroed) on exit.
class RoleRandomWalkState : public RoleAIStateBase {
public:
    using RoleAIStateBase::RoleAIStateBase;

    void OnEnter() override;
    void OnExit() override;
};

} // namespace Zor
