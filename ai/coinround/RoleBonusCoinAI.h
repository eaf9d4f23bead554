#pragma once

#include "ai/controller/BaseRoleAIHandler.h"

namespace Zor {

// The coin round's computer fighter: it gathers no perception and fights no one; its tree
// "BonusCoinRoleBhr" walks it to the arena edge behind the most coin value, so that its body and
// pusher shove the coins off.
class RoleBonusCoinAI : public BaseRoleAIHandler {
public:
    // The coin fighter's tree asset.
    static constexpr const char* kBehaviorName = "BonusCoinRoleBhr";
    // Seconds between two thinks.
    static constexpr float kThinkTime = 0.15f;

    // The three random-walk states: dropping in, leaving a wall, wandering.
    void InitFSM() override;
    // Sets the tree's "self" to the character.
    void AfterGameStart() override;
    std::string GetExtBehaviorName() const override;
    float GetCircleThinkTime() const override;
    // The clock ran out: the AI stops and the fighter walks straight out from the centre.
    void OnBattleEnd() override;
    // Thinks again without waiting for the timer, in the next frame: the arrival may come from inside
    // the tree's own tick.
    void OnArriveTarget() override;
};

} // namespace Zor
