/*
 * Chases and attacks the nearest suitable character, and wanders when there is none. Each step
 * first updates how long the present target has been pursued, then picks Atk, Trace or RandomMove,
 * and SetState starts and stops the matching work in the controller. The choice travels in
 * tempTargetRole, while traceRole remembers who the timer is running for. A successful attack
 * restarts that timer, so a chase is given up after a stretch without success.
 */
#include "ai/states/RoleTraceState.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/NewAIUtility.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/PosUtility.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshHit.h"

namespace Zor {

namespace {

using AtkListener = Framework::Callback<const AttackInfo&>;

// A chase shorter than this counts as not started: its length is drawn anew.
constexpr float kTraceStartTime = 0.01f;
// Chance of switching to a nearer character than the current target.
constexpr float kChangeTargetPercent = 0.5f;
// How far beyond the weapon's muzzle reach a shooter stands off its target.
constexpr float kShootStandOff = 1.5f;
constexpr float kFullCircle = 360.0f;
constexpr float kTraceArrive = 1.0f;

} // namespace

RoleTraceState::RoleTraceState(RoleAIFSM* machine) : RoleAIStateBase(AIConst::AITraceState, machine) {}

RoleTraceState::~RoleTraceState() {
    // The attack event holds a callback bound to this object, which must be gone before the state
    // is.
    StopListening();
}

void RoleTraceState::OnEnter() {
    if (role) {
        role->AtkSuccessAction.Add(AtkListener::Bind<&RoleTraceState::OnAtkSuccess>(this));
    }
    OnUpdate(RoleAI::kStateUpdateTime);
}

void RoleTraceState::OnUpdate(float dt) {
    // Every step counts as one state step, whatever the caller's time.
    (void)dt;
    RoleAI* ai = Ai();
    if (!ai) {
        return;
    }
    if (state == TraceState::Trace || state == TraceState::Atk) {
        // The time belongs to one target: when the controller's target is no longer the one
        // traced, the count starts again from zero.
        if (traceRole && traceRole == ai->targetRole) {
            RoleAIVariables& vars = ai->aiVariables;
            // A time at or near zero marks a fresh chase, so its limit is drawn once here and then
            // kept while the time grows.
            if (traceTime <= kTraceStartTime) {
                vars.curTraceTime = engine::Random::Range(vars.traceTime[0], vars.traceTime[1]);
            }
            traceTime += RoleAI::kStateUpdateTime;
            // With steps of 0.1 and a drawn limit of 0.25, the time runs 0.1, 0.2, 0.3 and the
            // target is given up on the third step.
            if (traceTime > vars.curTraceTime) {
                traceTime = 0;
                // The controller is told before traceRole is cleared, since that reference is the
                // argument. The search below still runs in this same step.
                ai->SetNotWantTraceRole(traceRole.get());
                traceRole = nullptr;
                ClearTargets();
            }
        } else {
            traceTime = 0;
        }
    }
    float distance = 0;
    engine::NavMeshHit hit;
    if (Role* nearest = NewAIUtility::FindNearestAtkTargetRole(role.get(), distance, hit)) {
        if (ai->targetRole && ai->CanAtk(ai->targetRole.get())) {
            tempTargetRole = nearest;
            SetState(TraceState::Atk);
            return;
        }
        ai->TryChangeTargetRole(nearest, kChangeTargetPercent);
        // The change above is a matter of chance, so what counts is whether the controller now has
        // a target, old or new.
        if (ai->targetRole) {
            // Copied before SetState, because leaving another sub-state may clear the controller's
            // targets.
            tempTargetRole = ai->targetRole;
            SetState(TraceState::Trace);
            return;
        }
    } else {
        tempTargetRole = nullptr;
    }
    SetState(TraceState::RandomMove);
}

void RoleTraceState::OnExit() {
    StopListening();
    // Going through Null runs the leaving part of the current sub-state, which stops its walk or
    // attack.
    SetState(TraceState::Null);
}

void RoleTraceState::OnAtkSuccess(const AttackInfo& info) {
    (void)info;
    if (state == TraceState::Trace || state == TraceState::Atk) {
        // The next step then sees a fresh chase and draws a new limit.
        traceTime = 0;
    }
}

// Leaving work is done on a change alone, but entering Trace is repeated on each step, which keeps
// the destination on a moving target. Attacks and random walks are not started again while they
// run.
void RoleTraceState::SetState(TraceState next) {
    RoleAI* ai = Ai();
    if (!ai) {
        state = next;
        return;
    }
    const TraceState previous = state;
    if (next != previous) {
        switch (previous) {
        case TraceState::Trace:
            traceRole = nullptr;
            ClearPathMoveData();
            ClearTargets();
            break;
        case TraceState::Atk:
            traceRole = nullptr;
            ai->TryStopAtk();
            ClearTargets();
            break;
        case TraceState::RandomMove:
            ai->StopRandomMove();
            break;
        case TraceState::Null:
            break;
        }
    }
    state = next;
    switch (next) {
    case TraceState::Trace: {
        ai->SetTargetRole(tempTargetRole.get());
        traceRole = tempTargetRole;
        if (Role* target = traceRole.get()) {
            // The target's own ground point is the default goal; GetRoundPoint replaces it for a
            // shooter that finds a free place around the target.
            glm::vec3 point = NavPositionOf(target);
            GetRoundPoint(target, point);
            ai->SetDestination(point, kTraceArrive);
        }
        break;
    }
    case TraceState::Atk:
        ai->SetTargetRole(tempTargetRole.get());
        traceRole = tempTargetRole;
        if (!ai->inAtk) {
            ai->StartAtk();
        }
        break;
    case TraceState::RandomMove:
        if (previous != TraceState::RandomMove && !ai->inRandomMove) {
            ai->StartRandomMove();
        }
        break;
    case TraceState::Null:
        break;
    }
}

// Leaves point untouched without a shooting weapon or when no candidate is walkable, so the caller
// must fill it beforehand.
void RoleTraceState::GetRoundPoint(Role* target, glm::vec3& point) {
    RoleAI* ai = Ai();
    const Weapon* weapon = role && role->rWeapon ? role->rWeapon->GetCurWeapon() : nullptr;
    if (!ai || !target || !weapon || !weapon->canShoot) {
        return;
    }
    const glm::vec3 center = NavPositionOf(target);
    // The circle is built on the direction from the target to this character. With a muzzle offset
    // of 2 its radius is 2 + 1.5 = 3.5.
    Framework::PosUtility::GetCircleAroundPoints(center, FlatDir(ai->navPosition - center), kFullCircle,
                                                 ai->atkWeaponShootPointOffset() + kShootStandOff,
                                                 tempTargetRoleAroundPoints, Framework::AroundPointSortType::Split);
    for (const glm::vec3& candidate : tempTargetRoleAroundPoints) {
        engine::NavMeshHit hit;
        // The first walkable candidate is taken, so the order in which the points are laid out
        // decides which side is preferred.
        if (NewAIUtility::IsTargetPointValid(candidate, hit)) {
            point = hit.position;
            return;
        }
    }
}

void RoleTraceState::StopListening() {
    if (role) {
        // Binding the same method and object again names the callback that OnEnter added.
        role->AtkSuccessAction.Remove(AtkListener::Bind<&RoleTraceState::OnAtkSuccess>(this));
    }
}

} // namespace Zor
