#pragma once

#include "fighters/role/handlers/BaseRoleHandler.h"

#include "framework/countdowns/CountdownData.h"

#include <cstdint>

namespace StaticData {
class SDWildAnimal;
}

namespace Zor {

class Player;

// The wolves: hits push them less and stun them every few hits; a player whose fighter stays in touch
// with a stunned wolf takes it over for the row's control time, during which the wolf bites by itself,
// and then gets its fighter back in front of the wolf. A dead wolf's object goes.
class WildAnimalHandler : public BaseRoleHandler {
public:
    // How long a fighter must stay in touch with a stunned wolf to take it over, seconds.
    static constexpr float kTryCtrlTime = 1.2f;

    explicit WildAnimalHandler(Role* role);

    void BeforeGameStart() override;
    void BeforeStartBeHit(AttackInfo& info, bool addForce) override;
    void BeforeDie() override;
    void AfterDie() override;
    void BeforeOutside() override;
    void OnOtherRoleTriggerEnter(engine::Collider* collider, Role* other) override;
    void OnOtherRoleTriggerLeave(engine::Collider* collider, Role* other) override;
    void OnPlayerStartCtrl() override;
    // The wolf's own AI takes over again: back in place of a computer rider's, thinking again after
    // the user's.
    void OnPlayerEndCtrl() override;
    void Update() override;
    bool CanBeHitPlus() override;

    // The slot's take-over starts: its ring fills while the countdown runs.
    void StartTryCtrl(Player* player);
    // The pending take-over is called off.
    void StopTryCtrl();
    // The touch lasted: the pending slot steers the wolf for the control time.
    void EndTryCtrl(const std::any& obj);
    // The control time is over: the slot (a Player*) gets its own fighter back.
    void BackToInitRole(const std::any& curPlayer);

    // The wolf's row; null when the table lacks it (hits then neither weaken nor stun, control lasts 0 s).
    const StaticData::SDWildAnimal* sdAnimal = nullptr;
    // Hits counted toward the next stun.
    int32_t beHitTime = 0;
    // EndTryCtrl and BackToInitRole, bound to the wolf so neither runs once it is gone.
    Framework::CountdownCallback EndTryCtrlAction;
    Framework::CountdownCallback BackToInitCtrlAction;
    // Countdown ids of the pending take-over and of the end of control; -1 for none.
    int32_t tryCtrlIdx = -1;
    int32_t backToInitRoleIdx = -1;
    // The slot whose take-over is pending, or null.
    Player* tryPickedPlayer = nullptr;
    // Bones of the wolf the pending slot's pick-up trigger is in.
    int32_t tryPickedTouches = 0;
};

} // namespace Zor
