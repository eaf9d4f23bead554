#pragma once

#include "ai/controller/BaseRoleAIHandler.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"

#include <any>

namespace StaticData {
class SDWildAnimalAI;
}

namespace Framework {
template <class... Args> class MulticastAction;
}

namespace Zor {

class Player;
class Role;
class RoleWeapon;

// The wolf's handler: what the wolf does around its stun and its riders. It stands stunned, waits
// after a rider leaves, hunts and bites the nearest fighter in range, and wanders or stands while
// waiting for the bitten one's suction to end or when nobody is in range. Until its first stun or
// rider it stands where it landed. It is an engine object so that the wolf's events and its countdown
// drop it once it is gone.
class WildAnimalAI : public BaseRoleAIHandler, public engine::Object {
public:
    enum class State { Null = 0, HangOut = 1, Idle = 2, Trace = 3, Halo = 5, LeaveCtrl = 6, Absorping = 7 };

    // The ragdoll controller's speed buff of the hunt.
    static constexpr const char* kSpeedBuffKey = "WildAnimal";

    // The tuning row; the control and stun reactions subscribed.
    void Init(RoleAI* ai, const std::string& id) override;
    // Wolves load no tree.
    std::string GetExtBehaviorName() const override { return {}; }
    float GetCircleThinkTime() const override;
    // Back to Null, every reaction unsubscribed.
    void OnClear() override;
    // While hunting, the chase is renewed toward the nearest prey and a bite tried.
    void StateThink() override;
    bool HasData() const override { return sdAI != nullptr; }

    // The player gave the wolf back: wait, then hunt or idle. Also called by the wolf's character
    // handler when it gives the wolf its own AI back after a computer rider's.
    void OnLeavePlayerCtrl(Player* player);

    // The state now.
    State curState = State::Null;
    // The tuning row; null until Init finds it.
    const StaticData::SDWildAnimalAI* sdAI = nullptr;
    // The prey.
    engine::Ref<Role> targetRole;
    // The hunt's path, written by every target search.
    engine::NavMeshPath atkTargetRolePath;
    // Countdown id of the wait after a rider leaves; -1 for none.
    int leaveCtrlIdx = -1;
    // OnEndLeaveCtrl, bound to this handler.
    Framework::CountdownCallback EndLeaveCtrlAction;

private:
    void OnCtrlByPlayer(Player* player);
    void OnStartHalo();
    void OnEndHalo();
    void OnSuccessAtk(const AttackInfo& info);
    void OnEndAtk();
    void EndAbsorption();
    void OnEndLeaveCtrl(const std::any& obj);

    void ChangeState(State to);
    void ExitState(State from);
    void EnterState(State to);
    // Follows the prey and asks the mouth for a bite.
    void TraceTarget();
    // Wanders or stands, by the row's chance.
    void ToNormal();
    // The nearest reachable prey in range becomes the target; whether there is one.
    bool TryFindTarget();
    void ToTrace();
    void ToAtkOrNormal();
    // Joins (once) or leaves one of the wolf's or its weapon holder's events with a reaction.
    template <auto Method, class... Args> void Listen(Framework::MulticastAction<Args...>& action, bool listen);
    // The reactions to the bite's hit and the attack's end, joined only while hunting.
    void ListenToAttack(bool listen);
    // The wolf; null without a controller.
    Role* Wolf() const;
    // The wolf's weapon holder; null without one.
    RoleWeapon* Holder() const;
};

} // namespace Zor
