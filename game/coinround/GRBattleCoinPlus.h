#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// The rule manager's plug-in for the coin round: coin generation, pushing and crediting, the clock.
class GRBattleCoinPlus : public engine::Behaviour {
public:
    ~GRBattleCoinPlus() override;

    void Fields(engine::FieldVisitor& visitor) override;

    void Init();
    void OnGameStart();
    void OnUpdate();
    void OnFixedUpdate();
    void OnGameEnd();
};

} // namespace Zor
