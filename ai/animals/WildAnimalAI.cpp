/*
 * Runs the wolf as a state machine moved mostly by events: riders, stuns, bites, the end of
 * suction and one countdown. Each of these ends in ChangeState, which lets ExitState undo the old
 * state before EnterState begins the new. A hunt starts in ToAtkOrNormal, where TryFindTarget
 * fills the target and path that TraceTarget then follows; thinks repeat that pair until no prey
 * is found. Events that matter only in one state are joined on entering it and left on leaving it.
 */
#include "ai/animals/WildAnimalAI.h"

#include "ai/animals/AnimalSteering.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "data/static/SDWildAnimalAI.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/handlers/BaseRoleWeaponHandler.h"
#include "framework/events/MulticastAction.h"
#include "game/Main.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace Zor {

void WildAnimalAI::Init(RoleAI* ai, const std::string& id) {
    BaseRoleAIHandler::Init(ai, id);
    if (!ai) {
        return;
    }
    sdAI = StaticData::SDWildAnimalAI::GetData(id);
    if (!sdAI) {
        engine::Log::Error("AI of " + ai->gameObject()->name + ": no SDWildAnimalAI row \"" + id +
                           "\"; the wolf is left without AI");
        return;
    }
    // The row is dropped before any event is joined, so a wolf with a bad row reacts to neither
    // riders nor stuns.
    if (!AnimalSteering::IsRange(sdAI->NormalthinkTime)) {
        engine::Log::Error("SDWildAnimalAI " + id +
                           ": NormalthinkTime needs a minimum and a maximum; the wolf is left without AI");
        sdAI = nullptr;
        return;
    }
    // Only the events that can arrive in any state are joined here. The ends of a stun, a bite and
    // a suction are joined by the states that wait for them.
    if (Role* wolf = Wolf()) {
        Listen<&WildAnimalAI::OnCtrlByPlayer>(wolf->StartCtrlByPlayerAction, true);
        Listen<&WildAnimalAI::OnLeavePlayerCtrl>(wolf->LeavePlayerCtrlAction, true);
        Listen<&WildAnimalAI::OnStartHalo>(wolf->StartHaloAction, true);
    }
    EndLeaveCtrlAction = Framework::Bind<&WildAnimalAI::OnEndLeaveCtrl>(this);
}

float WildAnimalAI::GetCircleThinkTime() const {
    if (!sdAI) {
        return 0;
    }
    // The hunt thinks at a fixed period, the other states at a random one drawn anew each time.
    return curState == State::Trace ? sdAI->TraceThinkTime : AnimalSteering::RandomIn(sdAI->NormalthinkTime);
}

void WildAnimalAI::OnClear() {
    BaseRoleAIHandler::OnClear();
    // The change to Null already leaves the current state's own events. The removals below repeat
    // some of that, which does no harm, since Listen also removes before every join.
    ChangeState(State::Null);
    if (Role* wolf = Wolf()) {
        Listen<&WildAnimalAI::OnCtrlByPlayer>(wolf->StartCtrlByPlayerAction, false);
        Listen<&WildAnimalAI::OnLeavePlayerCtrl>(wolf->LeavePlayerCtrlAction, false);
        Listen<&WildAnimalAI::OnStartHalo>(wolf->StartHaloAction, false);
        Listen<&WildAnimalAI::OnEndHalo>(wolf->EndHaloAction, false);
    }
    ListenToAttack(false);
    if (RoleWeapon* holder = Holder()) {
        Listen<&WildAnimalAI::EndAbsorption>(holder->EndAbsorption, false);
    }
}

void WildAnimalAI::StateThink() {
    // A wandering wolf covers its look-ahead in well under a second: it looks again at every think, or
    // one direction would carry it off the arena.
    if (curState == State::HangOut || curState == State::Absorping) {
        if (RoleAI* ai = rAI.get()) {
            AnimalSteering::WalkRandomDir(*ai);
        }
        return;
    }
    // The target point of the hunt was where the prey stood when it was chosen; without a fresh look
    // the wolf would stop there and never bite again.
    if (curState != State::Trace) {
        return;
    }
    // The row needs no test, as Trace is entered only through ToAtkOrNormal, which has checked it.
    if (TryFindTarget()) {
        TraceTarget();
    } else {
        ToNormal();
    }
}

void WildAnimalAI::OnCtrlByPlayer(Player*) {
    // Null stops the wolf's own path and makes its thinks do nothing, so the AI does not steer
    // against the rider.
    ChangeState(State::Null);
}

void WildAnimalAI::OnLeavePlayerCtrl(Player*) {
    ChangeState(State::LeaveCtrl);
}

void WildAnimalAI::OnStartHalo() {
    ChangeState(State::Halo);
}

void WildAnimalAI::OnEndHalo() {
    ToAtkOrNormal();
}

void WildAnimalAI::OnSuccessAtk(const AttackInfo&) {
    const Role* wolf = Wolf();
    if (wolf && !wolf->controlledByPlayer) {
        // Leaving Trace also leaves the attack's end event, so the end of this same bite does not
        // start a new hunt; the wolf waits for the suction to end.
        ChangeState(State::Absorping);
    }
}

void WildAnimalAI::OnEndAtk() {
    const Role* wolf = Wolf();
    if (wolf && !wolf->controlledByPlayer) {
        // Reached when a bite ends without a hit. If prey is found, the wolf is already in Trace
        // and no state changes; the fresh target and path are then used by the next think.
        ToAtkOrNormal();
    }
}

void WildAnimalAI::EndAbsorption() {
    ToAtkOrNormal();
}

void WildAnimalAI::OnEndLeaveCtrl(const std::any&) {
    // Cleared first, so that leaving LeaveCtrl does not ask for the removal of the countdown that
    // has just fired.
    leaveCtrlIdx = -1;
    ToAtkOrNormal();
}

void WildAnimalAI::ChangeState(State to) {
    // A change to the same state does nothing, so a repeated event neither restarts the wait after
    // a rider nor joins events again.
    if (to == curState) {
        return;
    }
    ExitState(curState);
    curState = to;
    EnterState(to);
}

void WildAnimalAI::ExitState(State from) {
    RoleAI* ai = rAI.get();
    switch (from) {
    case State::Trace:
        // Only leaving Trace clears the target. TryFindTarget can therefore set it while another
        // state is still current, and it survives the change into Trace.
        targetRole = nullptr;
        ListenToAttack(false);
        if (ai) {
            AnimalSteering::StopChase(*ai, kSpeedBuffKey);
        }
        break;
    case State::Halo:
        if (Role* wolf = Wolf()) {
            Listen<&WildAnimalAI::OnEndHalo>(wolf->EndHaloAction, false);
        }
        break;
    case State::LeaveCtrl:
        // OnEndLeaveCtrl does not check the state, so a countdown left running would send a wolf
        // that was stunned or mounted meanwhile off to hunt.
        Main::RemoveCountdown(leaveCtrlIdx);
        break;
    case State::Absorping:
        if (RoleWeapon* holder = Holder()) {
            Listen<&WildAnimalAI::EndAbsorption>(holder->EndAbsorption, false);
        }
        break;
    default:
        break;
    }
}

void WildAnimalAI::EnterState(State to) {
    RoleAI* ai = rAI.get();
    if (!ai || !sdAI) {
        return;
    }
    switch (to) {
    case State::Null:
        ai->StopDestination();
        ai->SetAIAction(RoleAIAction::None);
        break;
    case State::HangOut:
        AnimalSteering::RemoveSpeedBuff(*ai, kSpeedBuffKey);
        AnimalSteering::WalkRandomDir(*ai);
        ai->SetAIAction(RoleAIAction::HangOut);
        break;
    case State::Idle:
        AnimalSteering::Stand(*ai);
        ai->SetAIAction(RoleAIAction::Idle);
        break;
    case State::Trace:
        // The events are joined before TraceTarget, which already asks for the first bite, so that
        // its hit or end is not missed.
        ListenToAttack(true);
        TraceTarget();
        break;
    case State::Halo:
        AnimalSteering::Stand(*ai);
        if (Role* wolf = Wolf()) {
            Listen<&WildAnimalAI::OnEndHalo>(wolf->EndHaloAction, true);
        }
        // The Halo intention is what lets a fighter seize the stunned wolf.
        ai->SetAIAction(RoleAIAction::Halo);
        break;
    case State::LeaveCtrl:
        AnimalSteering::Stand(*ai);
        // The wolf stands until this countdown ends or another event changes the state first.
        leaveCtrlIdx = Main::RegistCountdown(sdAI->leaveCtrlTime, EndLeaveCtrlAction);
        ai->SetAIAction(RoleAIAction::None);
        break;
    case State::Absorping:
        AnimalSteering::RemoveSpeedBuff(*ai, kSpeedBuffKey);
        AnimalSteering::WalkRandomDir(*ai);
        if (RoleWeapon* holder = Holder()) {
            Listen<&WildAnimalAI::EndAbsorption>(holder->EndAbsorption, true);
        }
        // Seen from outside, the wolf merely wanders; the separate state exists to wait for
        // EndAbsorption, which starts the next search.
        ai->SetAIAction(RoleAIAction::HangOut);
        break;
    }
}

void WildAnimalAI::TraceTarget() {
    RoleAI* ai = rAI.get();
    if (!ai) {
        return;
    }
    // Target and path must come from the same TryFindTarget call, since neither is checked against
    // the other here.
    AnimalSteering::Chase(*ai, atkTargetRolePath, targetRole.get());
    AnimalSteering::SetSpeedBuff(*ai, kSpeedBuffKey, sdAI->traceSpeedMulti);
    const RoleWeapon* holder = Holder();
    // A bite is asked for at each hunting think, without a distance test here. Without a weapon
    // the wolf still chases.
    if (BaseRoleWeaponHandler* mouth = holder ? holder->curHandler() : nullptr) {
        mouth->TryStartAtk();
    }
}

void WildAnimalAI::ToNormal() {
    // With a hangOutRatio of 0.7, a draw of 0.4 makes the wolf wander and 0.9 makes it stand.
    ChangeState(engine::Random::value() < sdAI->hangOutRatio ? State::HangOut : State::Idle);
}

bool WildAnimalAI::TryFindTarget() {
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    // A failed search overwrites the old target with null, so no earlier prey lingers. The path is
    // meaningful only when true is returned.
    targetRole = spawning ? AIUtility::FindNearestEnabledRole(Wolf(), spawning->aliveRoles, sdAI->targetFindRange,
                                                               atkTargetRolePath)
                          : nullptr;
    return static_cast<bool>(targetRole);
}

void WildAnimalAI::ToTrace() {
    if (curState != State::Trace) {
        ChangeState(State::Trace);
    }
}

void WildAnimalAI::ToAtkOrNormal() {
    // TryFindTarget and ToNormal both read the row without testing it, so this check covers them.
    if (!sdAI) {
        return;
    }
    if (TryFindTarget()) {
        ToTrace();
    } else {
        ToNormal();
    }
}

template <auto Method, class... Args>
void WildAnimalAI::Listen(Framework::MulticastAction<Args...>& action, bool listen) {
    const auto listener = Framework::Callback<Args...>::template Bind<Method>(this);
    // Removing first keeps at most one subscription per reaction. The listener is bound afresh at
    // each call, so removal relies on two bindings of the same method and object comparing equal.
    action.Remove(listener);
    if (listen) {
        action.Add(listener);
    }
}

void WildAnimalAI::ListenToAttack(bool listen) {
    // The hit is reported by the wolf and the attack's end by its weapon holder, so each is joined
    // on its own when its source exists.
    if (Role* wolf = Wolf()) {
        Listen<&WildAnimalAI::OnSuccessAtk>(wolf->AtkSuccessAction, listen);
    }
    if (RoleWeapon* holder = Holder()) {
        Listen<&WildAnimalAI::OnEndAtk>(holder->EndAtkAction, listen);
    }
}

Role* WildAnimalAI::Wolf() const {
    const RoleAI* ai = rAI.get();
    return ai ? ai->role.get() : nullptr;
}

RoleWeapon* WildAnimalAI::Holder() const {
    const Role* wolf = Wolf();
    return wolf ? wolf->rWeapon.get() : nullptr;
}

} // namespace Zor
