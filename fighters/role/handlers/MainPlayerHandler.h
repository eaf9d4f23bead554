#pragma once

#include "fighters/role/handlers/BaseRoleHandler.h"

namespace Zor {

// The alpaca fighters, the user's and the computer's: they choose their weapon at game start, take
// hits through their weapon holder, gain energy from the hits they land, scatter their diamonds when
// they fall and feed the kill camera. A fighter whose slot steers another character is hidden and still.
class MainPlayerHandler : public BaseRoleHandler {
public:
    explicit MainPlayerHandler(Role* role);

    void BeforeGameStart() override;
    void BeforeStartBeHit(AttackInfo& info, bool addForce) override;
    void OnEndBeHit(const std::any& obj) override;
    void BeforeDie() override;
    void AfterDie() override;
    void BeforeOutside() override;
    void OnHitTarget(const AttackInfo& info) override;
    void OnPlayerStartCtrl() override;
    void OnPlayerEndCtrl() override;

    // The factor a hit's force takes on the attacker's side: its weapon's force decay for a computer
    // attacker holding a weapon, else 1.
    static float AttackerForceFactor(const Role* attacker);
};

} // namespace Zor
