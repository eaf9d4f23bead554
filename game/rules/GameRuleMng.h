#pragma once

#include "engine/scene/Behaviour.h"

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
};

} // namespace Zor
