/*
 * Keeps the character away from its nearest threat by running a small machine of sub-states inside
 * one AI state. Each step first considers a counter-attack, then a change of target, then whether
 * the present hide point still serves, and at last looks for another wall or a way to flee.
 * SetState carries out the result and is where walking, attacking and wandering are started and
 * stopped. The state keeps its own targetRole beside the controller's, because leaving a sub-state
 * can clear the controller's.
 */
#include "ai/states/RoleHideState.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/NewAIUtility.h"
#include "ai/utility/WallPathHolder.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "framework/util/PosUtility.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshHit.h"

#include <cmath>
#include <limits>

namespace Zor {

namespace {

constexpr float kNoPoint = std::numeric_limits<float>::infinity();
// Chance of switching to a nearer character than the one hidden from.
constexpr float kChangeTargetPercent = 0.5f;
// How far behind the wall, as a cosine, the hide point must still lie from the one hidden from.
constexpr float kStillHiddenDot = -0.95f;
// Below this summed move input the character stands still.
constexpr float kStandingInput = 0.01f;
// Chances of giving up a hide point while standing at it, and of trying the same wall again.
constexpr float kLeaveStandingChance = 0.4f;
constexpr float kSameWallChance = 0.4f;
// Margin past one state step's move within which an edge counts as near; widened while leaving it.
constexpr float kEdgeMargin = 1.5f;
constexpr float kLeavingEdgeSteps = 4.0f;
// The spread of the ways tried away from an attacker.
constexpr float kLeaveAwayAngle = 150.0f;
constexpr float kHideArrive = 1.0f;

} // namespace

RoleHideState::RoleHideState(RoleAIFSM* machine)
    : RoleAIStateBase(AIConst::AIHideState, machine), targetPoint(kNoPoint) {}

void RoleHideState::OnEnter() {
    // The first decision is made at once instead of waiting for the next state step.
    OnUpdate(RoleAI::kStateUpdateTime);
}

void RoleHideState::OnUpdate(float dt) {
    (void)dt;
    RoleAI* ai = Ai();
    if (!ai) {
        return;
    }
    // A hit ends whatever was going on: leaving DoHide drops the hide point's tag, so the steps
    // below must choose anew.
    if (role->BeHit()) {
        SetState(HideState::Null);
    }
    float distance = 0;
    Role* nearest = NewAIUtility::FindNearestInViewRole(role.get(), distance);
    bool switched = false;
    if (nearest) {
        // A counter-attack goes before hiding, and the return keeps the wall search from replacing
        // it in the same step.
        if (ai->aiVariables.defendAtk && ai->CanAtk(nearest)) {
            targetRole = nearest;
            SetState(HideState::Atk);
            return;
        }
        switched = ai->TryChangeTargetRole(nearest, kChangeTargetPercent);
    }
    // A new threat makes the old hide point meaningless, so it is not tested against the new one.
    if (nearest && switched) {
        targetRole = nearest;
        FindOtherHidePoints(nearest);
        return;
    }
    targetRole = ai->targetRole;
    if (!nearest) {
        if (IsNearEdge()) {
            LeaveEdge();
        } else {
            SetState(HideState::RandomMove);
        }
    }
    // Read again here because entering RandomMove above clears the controller's target; there is
    // then nobody to hide from and the step ends.
    Role* threat = ai->targetRole.get();
    if (!threat) {
        return;
    }
    if (hidePointData.tag) {
        // The absolute values keep opposite signs from cancelling: an input of 0.7 and -0.7 sums
        // to 1.4, not 0.
        const bool standing = role->rInput && std::fabs(role->rInput->inputX()) + std::fabs(role->rInput->inputZ()) <
                                                  kStandingInput;
        const bool stillHidden = NewAIUtility::CanBeHidePoint(role.get(), threat, kStillHiddenDot, hidePointData);
        // A character still on its way keeps a good hide point without a draw. One standing at it
        // leaves with chance 0.4 per step, so it tries the same wall with chance 0.4 * 0.4 = 0.16
        // and goes straight to the wider search with 0.24.
        if (stillHidden && !(standing && engine::Random::value() < kLeaveStandingChance)) {
            return;
        }
        if (engine::Random::value() < kSameWallChance) {
            HidePointData fresh;
            if (WallPathHolder* wall = hidePointData.holder.get();
                wall && NewAIUtility::GetHidePoint(wall, role.get(), threat, fresh)) {
                DoHide(fresh);
                return;
            }
        }
    }
    FindOtherHidePoints(threat);
}

void RoleHideState::OnExit() {
    SetState(HideState::Null);
    ClearTargets();
}

void RoleHideState::DoHide(const HidePointData& data) {
    hidePointData = data;
    SetState(HideState::DoHide);
}

// The leaving part runs on a real change, the entering part on every call. Repeating DoHide or a
// flee therefore sends a new destination, while repeating RandomMove or Atk does not start it
// again.
void RoleHideState::SetState(HideState next) {
    RoleAI* ai = Ai();
    if (!ai) {
        state = next;
        return;
    }
    const HideState previous = state;
    if (next != previous) {
        switch (previous) {
        case HideState::RandomMove:
            ai->StopRandomMove();
            break;
        case HideState::DoHide:
            hidePointData.tag = false;
            ClearPathMoveData();
            // The entering part below sets the controller's target again from targetRole, so
            // callers must fill targetRole before they change sub-state.
            ai->targetRole = nullptr;
            break;
        case HideState::Atk:
            ai->TryStopAtk();
            break;
        case HideState::LeaveEdge:
        case HideState::Leave:
            ClearPathMoveData();
            ai->targetRole = nullptr;
            break;
        case HideState::Null:
            break;
        }
    }
    state = next;
    switch (next) {
    case HideState::RandomMove:
        if (previous != HideState::RandomMove) {
            ai->targetRole = nullptr;
            if (!ai->inRandomMove) {
                ai->StartRandomMove();
            }
        }
        break;
    case HideState::LeaveEdge:
    case HideState::Leave:
        ai->SetTargetRole(targetRole.get());
        ai->SetDestination(targetPoint, kHideArrive);
        break;
    case HideState::DoHide:
        ai->SetTargetRole(targetRole.get());
        // Set after the leaving part, which clears the tag when another sub-state follows DoHide.
        hidePointData.tag = true;
        ai->SetDestination(hidePointData.point, kHideArrive);
        break;
    case HideState::Atk:
        if (previous != HideState::Atk) {
            ai->SetTargetRole(targetRole.get());
            if (!ai->inAtk) {
                ai->StartAtk();
            }
        }
        break;
    case HideState::Null:
        break;
    }
}

void RoleHideState::FindOtherHidePoints(Role* target) {
    const int count = target ? NewAIUtility::GetAllCanHidePoint(role.get(), target, canHidePoints) : 0;
    if (count > 0) {
        // The draw is limited by count, as later entries of the array may be left from earlier
        // steps.
        DoHide(canHidePoints[static_cast<size_t>(engine::Random::Range(0, count))]);
    } else if (IsNearEdge()) {
        LeaveEdge();
    } else {
        LeaveAway();
    }
}

bool RoleHideState::IsNearEdge() {
    const RoleAI* ai = Ai();
    if (!ai) {
        return false;
    }
    // Once leaving, the edge counts as near for longer, so the character does not flip between
    // leaving and returning. With a step of 2, the limit is 2 + 1.5 = 3.5 at first and 2 * 4 + 1.5
    // = 9.5 while leaving.
    const float steps = state == HideState::LeaveEdge ? kLeavingEdgeSteps : 1.0f;
    return NewAIUtility::GetAllLeaveEdgeDirs(role.get(), ai->nextMoveLength * steps + kEdgeMargin, tempDirs);
}

// Uses the directions IsNearEdge has just put into tempDirs, so that call must come first.
void RoleHideState::LeaveEdge() {
    if (!StartFlee()) {
        return;
    }
    // With someone to flee, the way in that ends farthest from them; else the first way in.
    const Role* threat = targetRole.get();
    const glm::vec3 threatPosition = NavPositionOf(threat);
    float farthest = 0;
    bool found = false;
    for (const glm::vec3& dir : tempDirs) {
        glm::vec3 point;
        if (!StepPoint(dir, point)) {
            continue;
        }
        if (!threat) {
            targetPoint = point;
            found = true;
            break;
        }
        const float distance = NewAIUtility::GetRoleNavDistance(threatPosition, point);
        // The found flag lets the first walkable point in even at distance 0. With distances 4, 7
        // and 7 the second point is kept, since an equal one does not replace it.
        if (!found || distance > farthest) {
            farthest = distance;
            targetPoint = point;
            found = true;
        }
    }
    EndFlee(found, HideState::LeaveEdge);
}

void RoleHideState::LeaveAway() {
    if (!StartFlee()) {
        return;
    }
    bool found = false;
    if (const Role* threat = targetRole.get()) {
        // StartFlee has already made sure of the controller, so it is used without a test. The fan
        // is centred on the direction from the threat to this character, and the first walkable
        // direction in it wins.
        Framework::PosUtility::GetCircleAroundDir(FlatDir(Ai()->navPosition - NavPositionOf(threat)), kLeaveAwayAngle,
                                                  tempDirs, Framework::AroundPointSortType::Split);
        for (const glm::vec3& dir : tempDirs) {
            if (StepPoint(dir, targetPoint)) {
                found = true;
                break;
            }
        }
    }
    EndFlee(found, HideState::Leave);
}

bool RoleHideState::StartFlee() {
    const RoleAI* ai = Ai();
    if (!ai) {
        return false;
    }
    targetPoint = glm::vec3(kNoPoint);
    // Copied before SetState, whose leaving part may clear the controller's target.
    targetRole = ai->targetRole;
    return true;
}

void RoleHideState::EndFlee(bool found, HideState next) {
    // Nowhere to go: wander, and stop fleeing that character.
    if (!found) {
        targetRole = nullptr;
        next = HideState::RandomMove;
    }
    SetState(next);
}

bool RoleHideState::StepPoint(const glm::vec3& dir, glm::vec3& point) const {
    const RoleAI* ai = Ai();
    engine::NavMeshHit hit;
    // Flattening the direction first makes the step nextMoveLength long on the ground, whatever
    // slope the direction had.
    if (!ai || !NewAIUtility::IsTargetPointValid(ai->navPosition + FlatDir(dir) * ai->nextMoveLength, hit)) {
        return false;
    }
    // Written on success alone, so LeaveAway can pass targetPoint directly and a failed try leaves
    // it unchanged.
    point = hit.position;
    return true;
}

} // namespace Zor
