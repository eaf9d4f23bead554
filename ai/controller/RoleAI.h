#pragma once

#include "ai/controller/RoleAIAction.h"
#include "ai/controller/RoleAIType.h"
#include "ai/controller/RoleAIVariables.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <string>

namespace engine {
class NavMeshAgent;
namespace behavior {
class BehaviorTree;
}
} // namespace engine

namespace Zor {

class BaseItem;
class BaseRoleAIHandler;
class Role;
class RoleAIFSM;
class RolePathFinder;
class Weapon;
struct AttackInfo;

// A character's AI controller. It perceives, weighs threat and picks targets through its handler and
// state machine, ticks the character's behaviour tree on its think timer, and steers only by the
// character's outer move input and body turn; swinging and shooting are left to the weapon holder.
class RoleAI : public engine::Behaviour {
public:
    // The radius of a character in the AI's distance tests.
    static constexpr float kRoleRadius = 1.5f;
    // Seconds between state-machine steps.
    static constexpr float kStateUpdateTime = 0.2f;
    // Corners kept of an escape path from the shrinking circle.
    static constexpr int kShrinkPathCount = 20;
    // Directions tried when a random walk heads at an edge or a wall.
    static constexpr int kConfusionDirCount = 12;

    RoleAI();
    ~RoleAI() override;

    // From the character's set-up, with its row's AI kind and id: handler, state machine and tree
    // chosen; thinking off. Only the decision data for the user's character.
    void Init(Role* owner, RoleAIType type, const std::string& id);
    // At each game start: the navigation agent, the first state step, the tree started, thinking on.
    void AfterGameStart();
    // The frame step, after the character's input, ragdoll and weapon steps: path steering, ground
    // probe, agent placement, attack steering.
    void OnUpdate();
    // The drop into the arena ended: the handler's landing hook, then one think.
    void EndLeafing();
    // A hit starts (not for the user's character): thinking off, the handler's hook, threat raised.
    void OnStartBeHit(const AttackInfo& info);
    // The hit ended: attack stopped, path resumed, thinking on.
    void OnEndBeHit();
    // An attack of the character ended: rolls whether to counter-attack next.
    void OnEndAtk();
    // The character hit someone: its threat falls.
    void OnHitTarget(const AttackInfo& info);
    // A coin-round battle ended: the handler's hook.
    void OnBattleEnd();
    // The character fell outside the arena: nothing.
    void OnOutside();
    // Thinking on or off; never on for the user's character, a hit one, one without handler or a dead one.
    void SetCanThinking(bool thinking);
    // Stops every AI activity: state machine, tree, countdowns, path follower; thinking off.
    void ClearThinkData();
    // Takes another AI kind and id (a computer slot steering a borrowed character, or the character's
    // own back after it) and thinks again; the handler replaced is cleared first.
    void ChangeBehaviorTree(RoleAIType type, const std::string& id);

    // One think: the handler's think, one tree tick, the timer re-armed.
    void Think();
    // One think at the first frame step of a later frame: for a think asked from inside a tree tick (a
    // path that ends where it starts arrives inside the request), which must not tick the tree again.
    void ThinkNextFrame();
    // One state step: perception, then the state machine stepped by kStateUpdateTime.
    void UpdateFSM();
    // A stage of the shrinking circle starts (or the tree finds the character outside the circle while
    // it shrinks): a thinking character outside the circle it ends on walks a complete path into it, its
    // intention InShrink.
    void ShrinkThinking();
    // The walk ShrinkThinking started is under way: the intention is InShrink, a path is followed and
    // the character still stands outside the coming circle.
    bool IsWalkingIntoShrink() const;

    // Sets the intention and asks the state machine for the state that carries it out.
    void SetAIAction(RoleAIAction action);
    // Sets the target character, clearing the target item.
    void SetTargetRole(Role* target);
    // Sets the target item, clearing the target character.
    void SetTargetItem(BaseItem* item);
    // Switches to another target character, by chance when one is set; false when not switched.
    bool TryChangeTargetRole(Role* target, float changePercent);
    // Refuses the character as attack target for a drawn traceInterval.
    void SetNotWantTraceRole(Role* target);

    // Walks a navigation path to the target; a target without a complete path starts the random walk.
    // False without a path follower or agent.
    bool SetDestination(const glm::vec3& target, float arriveDistance);
    // Follows a path computed elsewhere, aimed at targetRole.
    void SetDestination(const engine::NavMeshPath& path, Role* target, const glm::vec3& targetPoint,
                        float arriveDistance);
    // Follows a given list of corners.
    bool SetDestination(const glm::vec3& target, float arriveDistance, std::span<const glm::vec3> corners);
    // Stops following the path (the outer input becomes zero).
    void StopDestination();
    // Walks the path again after an interruption.
    void ResumeDestination();
    // A path is being followed.
    bool HasTargetPoint() const;
    // The final target of the path; false, with a zero point, without a path follower.
    bool GetTargetPoint(glm::vec3& point) const;

    // Writes the normalised flat direction into the character's outer move input.
    void SetMoveDir(const glm::vec3& dir);
    // Starts the random walk unless it runs.
    void StartRandomMove();
    // Ends the random walk; the outer input becomes zero.
    void StopRandomMove();
    // Draws a random walking direction that keeps a step of nextMoveLength off edges and walls.
    void RandomSetConfusionDir(float moveLength);
    // One random-walk step: a new direction walked for a drawn interval.
    void CircleRandomMove();

    // The target is in attack range now; records the melee attack point.
    bool CanAtk(Role* target);
    // Starts attacking the target character unless already attacking.
    void StartAtk();
    // Stops attacking: path cleared, targets cleared.
    void TryStopAtk();
    // Turns the body toward the target character.
    void SetLookAtTargetRole();

    // The radius of a character in the AI's distance tests.
    float roleRadius() const { return kRoleRadius; }
    // The arena's near-edge distance plus a character's radius.
    float edgeRadius() const;
    // How far the AI sees.
    float viewDistance() const;
    // Flat distance from the root to the held weapon's bullet start point; 0 without one.
    float atkWeaponShootPointOffset() const;

    // The intention now.
    RoleAIAction aiAction = RoleAIAction::None;
    // The character.
    engine::Ref<Role> role;
    // The character chased or attacked; may be none.
    engine::Ref<Role> targetRole;
    // The item walked to; may be none.
    engine::Ref<BaseItem> targetItem;
    // The behaviour-tree component of this object; may be absent.
    engine::Ref<engine::behavior::BehaviorTree> behaviorTree;
    // The path follower; dropped by ClearThinkData, made again by Init.
    std::unique_ptr<RolePathFinder> pathFinder;
    // The strategy of this AI kind; none for a kind without one.
    std::shared_ptr<BaseRoleAIHandler> curHandler;
    // The navigation agent on "<character>navAgent", made at game start.
    engine::Ref<engine::NavMeshAgent> navAgent;
    // A path stored by tree tasks and animal AIs for the move tasks to follow.
    engine::NavMeshPath tempTargetPath;
    // The state machine, for handlers that make one.
    std::shared_ptr<RoleAIFSM> aiFSM;
    // The decision data, new at every Init.
    RoleAIVariables aiVariables;
    // The AI thinks for the character.
    bool canThinking = false;
    // The character's height over the navigation mesh.
    float navHeight = 0;
    // The ground point under the character.
    glm::vec3 navPosition{0.0f};
    // Scratch distance written by the agent queries' sorting.
    float tempDistance = 0;
    // The handler's think period, recorded at game start.
    float thinkingTime = 0;
    // The frame from which the think asked by ThinkNextFrame runs; -1 when none is asked.
    int64_t nextFrameThink = -1;
    // How far the character moves in one state step.
    float nextMoveLength = 0;
    // The current random walking direction.
    glm::vec3 randomDir{0.0f};
    // The random walk runs.
    bool inRandomMove = false;
    // Seconds of the current random-walk step.
    float randomMoveInterval = 0;
    // Attacking the target character.
    bool inAtk = false;
    // The melee attack point on the mesh.
    glm::vec3 selfAtkTargetPoint{0.0f};
    // The swaying shooting direction.
    glm::vec3 shootAtkDir{0.0f};
    // The aim sway now and its goal, in degrees.
    float shootAtkDirOffsetAngle = 0;
    float curFinalShootDirOffsetAngle = 0;
    // Countdown ids (-1 for none): think, state step, threat decay, random walk, refused-role expiry.
    int circleThinkCountdownIdx = -1;
    int fsmUpdateCDIdx = -1;
    int minuThreatenCDIdx = -1;
    int randomMoveCDIdx = -1;
    int notWantTraceCDIdx = -1;
    // The path follower's arrival, bound to OnArrive.
    Framework::Callback<> arriveAction;
    // The think timer's callback, bound to Think.
    Framework::CountdownCallback CircleThinkAction;
    // The threat decay's callback, bound to MinuThreaten.
    Framework::CountdownCallback MinuThreatenAction;
    // Corners of an escape path from the shrinking circle.
    std::array<glm::vec3, kShrinkPathCount> tempShrinkPath{};
    // Directions tried by the random walk near edges and walls.
    std::array<glm::vec3, kConfusionDirCount> tempConfusionDirs{};
    // The AI kind and id in use.
    RoleAIType aiType = RoleAIType::Null;
    std::string aiID;

private:
    // The game-start part of thinking: think period, first state step, handler hook, tree started,
    // thinking on.
    void StartThinking();
    // The agent made (or kept from an earlier start) on "<character>navAgent" at the scene root.
    void MakeNavAgent();
    // The handler's state machine and its repeating state step.
    void InitFSM();
    // The ground point under the root, or the root at the last known ground height.
    void ProbeGround();
    // The agent's object held at the root, at the ground's height.
    void SetNavPosition();
    // The think timer re-armed for the handler's think period.
    void CircleThink();
    // The path follower reached the end of its path.
    void OnArrive();
    // Threat decay: the next step scheduled, and one step.
    void StartMinuThreaten();
    void MinuThreaten(const std::any& param);
    // Countdown callbacks of the think timer, the state step, the random walk and the refused role.
    void OnThinkCountdown(const std::any& param);
    void OnFSMCountdown(const std::any& param);
    void OnRandomMoveCountdown(const std::any& param);
    void OnNotWantTraceEnd(const std::any& param);
    // The first of tempConfusionDirs whose step of moveLength lands on the mesh clear of walls becomes
    // randomDir.
    void PickConfusionDir(const glm::vec3& root, float moveLength);
    // The aim sway: started at the attack's start, moved every frame while attacking.
    void StartUpdateShootAtkDir();
    void UpdateShootAtkDir();
    void AtkUpdate();
    // The flat direction from the root to the target character's root, turned about up by angle.
    glm::vec3 TargetDirTurned(float angle) const;
    // Neither character is out of reach of the held weapon's suction rules.
    bool CanAIAtk(Role* target, Weapon& weapon) const;
    // The weapon in the character's hand; null without one.
    Weapon* HeldWeapon() const;
    // The character's root position; zero without one.
    glm::vec3 RootPosition() const;
    // The path finder, handler, state machine and tree of a character the AI steers.
    void InitThinking(Role* owner, RoleAIType type, const std::string& id);
    // The stun of a wolf without a handler: Halo while stunned, no intention after.
    void OnStartHalo();
    void OnEndHalo();
    // Joins or leaves the stun events of the character.
    void WatchHalo(bool watch);
    // The handler in place cleared and let go, before another takes its place.
    void DropHandler();
    // Joins (once) or leaves the arena's shrink-start event.
    void WatchShrink(bool watch);
    // A stage of the shrinking circle runs and the root stands outside the circle it ends on, by the
    // character's radius.
    bool OutsideComingCircle() const;
};

} // namespace Zor
