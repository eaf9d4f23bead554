#pragma once

#include "ai/controller/BaseRoleAIHandler.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/Callback.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"

#include <any>
#include <vector>

namespace StaticData {
class SDRoosterAI;
}

namespace Zor {

class Role;

// The rooster's handler. Roosters wander, stand, scatter when struck, and once one of them is struck
// often enough by the same fighter within a short time, every rooster of the arena chases that fighter
// together for a while, faster; the pecking itself is the rooster's character handler's, which hurts
// what it touches while the intention is Attack. It is an engine object so that its countdowns and its
// listener of the roosters' call to attack are dropped with it.
class LitAnimalAI : public BaseRoleAIHandler, public engine::Object {
public:
    enum class State { Null = 0, HangOut = 1, Idle = 2, Attack = 3, Confusion = 4 };

    // The ragdoll controller's speed buff every rooster state sets.
    static constexpr const char* kSpeedBuffKey = "LitAnimal";
    // Range of the think period while confused, seconds.
    static constexpr float kMinConfusionThinkTime = 0.4f;
    static constexpr float kMaxConfusionThinkTime = 0.6f;

    // One attacker's recent hits on this rooster. The attacker is held weakly: a fighter that is gone
    // reads null, so its hits are dropped and never credited to a newcomer.
    struct HitRecord {
        engine::Ref<Role> attacker;
        // Game times, seconds, oldest first.
        std::vector<float> times;
    };

    // The tuning row, the call to attack listened to, the countdown callbacks made.
    void Init(RoleAI* ai, const std::string& id) override;
    // Roosters load no tree.
    std::string GetExtBehaviorName() const override { return {}; }
    float GetCircleThinkTime() const override;
    // Back to Null, and deaf to the call to attack.
    void OnClear() override;
    // Counts the hit toward a frenzy; short of one, the rooster is confused.
    void OnStartBeHit(const AttackInfo& info) override;
    void StateThink() override;
    // A fresh random direction after the base step.
    void UpdateDecisionData() override;
    bool HasData() const override { return sdAI != nullptr; }

    // The call to attack (event 3): a rooster not yet attacking takes the attacker as its target.
    void OnStartAtk(Role* attacker);

    // The state now.
    State curState = State::Null;
    // The tuning row; null until Init finds it.
    const StaticData::SDRoosterAI* sdAI = nullptr;
    // The fighter chased while attacking.
    engine::Ref<Role> targetRole;
    // The attack path, reused by every attack think.
    engine::NavMeshPath atkHitRolePath;
    // Per attacker, its recent hits; at most one record per living attacker.
    std::vector<HitRecord> hitInfo;
    // Countdown ids of the confusion's and the frenzy's time limits; -1 for none.
    int confusionCDIdx = -1;
    int attackCDIdx = -1;
    // EndConfusionCallback and EndAtk, bound to this handler.
    Framework::CountdownCallback EndConfusionAction;
    Framework::CountdownCallback EndAtkAction;

private:
    void ChangeState(State to);
    void ExitState(State from);
    void EnterState(State to);
    // Steers at the target; false when the target is no longer one to chase.
    bool SetTargetPath();
    // Wanders or stands, by the row's chance.
    void ChangeToNormalState();
    void EndConfusionCallback(const std::any& obj);
    void EndAtk(const std::any& obj);
    // The record of the attacker, made on its first hit; records of attackers that are gone dropped.
    HitRecord& RecordOf(Role* attacker);
    // Joins or leaves the roosters' call to attack.
    void ListenToAttackCall(bool listen);

    // The call to attack is listened to.
    bool listening = false;
};

} // namespace Zor
