#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// The round's rule manager, on the scene's configuration object: the coin round's frame step and the
// judging of positions, outs, deaths and wins each physics step. The main object drives both.
class GameRuleMng : public engine::Behaviour {
public:
    ~GameRuleMng() override;

    // The frame step (the coin round's clock and coins).
    virtual void OnUpdate() {}
    // The physics step: judging, then the home or coin-round plug-in.
    virtual void OnFixedUpdate() {}
    // The round's set-up with the SDGameRule row that judges it, and the step after the other managers'.
    virtual void Init(const std::string& /*ruleID*/) {}
    virtual void PostInit() {}
    // The game has started.
    virtual void OnGameStart() {}

    // The user's own character died: the game ends and the kind that follows it loads.
    void OnSelfDead();

    // Fighters of this game that have died.
    int deadRoleCount = 0;
};

} // namespace Zor
