/*
 * Runs the rooster as a state machine driven by thinks, hits, a shared event and two countdowns.
 * Each change of state goes through ChangeState, which undoes the old state's work in ExitState
 * before EnterState starts the new one. Hits are counted per attacker; enough of them in time
 * raise the event that every listening rooster answers by attacking, while fewer only confuse the
 * one struck. Init has to find a valid row first, since hits, thinks and state entries do nothing
 * without it.
 */
#include "ai/animals/LitAnimalAI.h"

#include "ai/animals/AnimalSteering.h"
#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "data/static/SDRoosterAI.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Zor {

namespace {

// Looked up at each use and null while there is no Main or no event manager, so callers test the
// result.
Framework::EventMgr* Events() {
    const Main* main = Main::Instance.get();
    return main ? main->eventMgr.get() : nullptr;
}

} // namespace

void LitAnimalAI::Init(RoleAI* ai, const std::string& id) {
    BaseRoleAIHandler::Init(ai, id);
    if (!ai) {
        return;
    }
    sdAI = StaticData::SDRoosterAI::GetData(id);
    if (!sdAI) {
        engine::Log::Error("AI of " + ai->gameObject()->name + ": no SDRoosterAI row \"" + id +
                           "\"; the rooster is left without AI");
        return;
    }
    // Both lists are checked once here because GetCircleThinkTime draws from them at every think.
    // Dropping the row makes HasData false and turns the later thinks and hits into no-ops.
    if (!AnimalSteering::IsRange(sdAI->NormalthinkTime) || !AnimalSteering::IsRange(sdAI->crazyThinkTime)) {
        engine::Log::Error("SDRoosterAI " + id +
                           ": NormalthinkTime and crazyThinkTime need a minimum and a "
                           "maximum; the rooster is left without AI");
        sdAI = nullptr;
        return;
    }
    // The callbacks are bound before the rooster starts listening, since a call to attack
    // registers EndAtkAction at once.
    EndConfusionAction = Framework::Bind<&LitAnimalAI::EndConfusionCallback>(this);
    EndAtkAction = Framework::Bind<&LitAnimalAI::EndAtk>(this);
    ListenToAttackCall(true);
}

float LitAnimalAI::GetCircleThinkTime() const {
    if (!sdAI) {
        return 0;
    }
    switch (curState) {
    case State::Confusion:
        return engine::Random::Range(kMinConfusionThinkTime, kMaxConfusionThinkTime);
    case State::Attack:
        return AnimalSteering::RandomIn(sdAI->crazyThinkTime);
    default:
        return AnimalSteering::RandomIn(sdAI->NormalthinkTime);
    }
}

void LitAnimalAI::OnClear() {
    // Leaving the current state first cancels its countdown and, after an attack, drops the chase;
    // only then is the event left.
    ChangeState(State::Null);
    ListenToAttackCall(false);
}

void LitAnimalAI::OnStartBeHit(const AttackInfo& info) {
    Role* attacker = info.attacker.get();
    // Hits taken during a frenzy are not counted, and a hit without an attacker neither counts nor
    // confuses.
    if (!sdAI || !attacker || curState == State::Attack) {
        return;
    }
    HitRecord& record = RecordOf(attacker);
    record.times.push_back(static_cast<float>(engine::Time::time()));
    // A configured count below 1 is treated as 1, so that the very first hit then starts the
    // frenzy.
    const auto count = static_cast<std::size_t>(std::max(sdAI->crazyBeHitCount, 1));
    // The times form a sliding window of the last count hits. With a count of 3 and a time of 5,
    // hits at 10, 12 and 14 span 4 seconds and start the frenzy. Hits at 10, 12 and 16 span 6, so
    // the 10 is dropped below, and a further hit at 17 spans 5 from 12 and starts it.
    if (record.times.size() >= count &&
        record.times.back() - record.times.front() <= static_cast<float>(sdAI->crazyBeHitTime)) {
        // This rooster hears the call like every other one and turns on the attacker with them.
        if (Framework::EventMgr* events = Events()) {
            events->TriggerAction<Role*>(Const::litAnimalStartAttack, attacker);
        }
        return;
    }
    if (record.times.size() >= count) {
        record.times.erase(record.times.begin());
    }
    // A rooster that is already confused stays so without a new countdown, because ChangeState
    // ignores a change to the same state; further hits do not prolong the confusion.
    ChangeState(State::Confusion);
}

void LitAnimalAI::StateThink() {
    RoleAI* ai = rAI.get();
    if (!ai || !sdAI) {
        return;
    }
    switch (curState) {
    case State::Null:
        ChangeState(State::HangOut);
        break;
    case State::HangOut:
        // One draw per think decides: with an idleRatio of 0.3, a draw of 0.2 makes the rooster
        // stand and 0.5 keeps it walking.
        if (engine::Random::value() < sdAI->idleRatio) {
            ChangeState(State::Idle);
        } else {
            AnimalSteering::WalkOn(*ai);
        }
        break;
    case State::Idle:
        if (engine::Random::value() < sdAI->hangOutRatio) {
            ChangeState(State::HangOut);
        }
        break;
    case State::Attack:
        // The path is searched anew at each think because the target moves. False means that the
        // target itself no longer qualifies, which ends the frenzy before its countdown.
        if (!SetTargetPath()) {
            ChangeToNormalState();
        }
        break;
    case State::Confusion:
        AnimalSteering::WalkRandomDir(*ai);
        break;
    }
}

void LitAnimalAI::UpdateDecisionData() {
    BaseRoleAIHandler::UpdateDecisionData();
    if (RoleAI* ai = rAI.get()) {
        // This only stores the direction; the rooster turns to it when WalkOn next passes it to
        // the controller.
        ai->RandomSetConfusionDir(AnimalSteering::kRandomMoveLength);
    }
}

void LitAnimalAI::OnStartAtk(Role* attacker) {
    if (curState == State::Attack) {
        return;
    }
    // The target must be set before the change of state, because entering Attack steers at it
    // immediately.
    targetRole = attacker;
    ChangeState(State::Attack);
}

void LitAnimalAI::ChangeState(State to) {
    if (to == curState) {
        return;
    }
    ExitState(curState);
    // The new state is recorded between the two steps, so that ExitState runs under the old one
    // and EnterState under the new.
    curState = to;
    EnterState(to);
}

void LitAnimalAI::ExitState(State from) {
    RoleAI* ai = rAI.get();
    if (from == State::Attack) {
        targetRole = nullptr;
        // EndAtk does not check the state, so a countdown that outlived its frenzy would throw the
        // rooster out of whatever state it was in by then.
        Main::RemoveCountdown(attackCDIdx);
        // A frenzy that ends forgets every hit counted before it.
        hitInfo.clear();
        if (ai) {
            AnimalSteering::StopChase(*ai, kSpeedBuffKey);
        }
    } else if (from == State::Confusion) {
        Main::RemoveCountdown(confusionCDIdx);
    }
}

void LitAnimalAI::EnterState(State to) {
    RoleAI* ai = rAI.get();
    if (!ai || !sdAI) {
        return;
    }
    switch (to) {
    case State::Null:
        ai->SetAIAction(RoleAIAction::None);
        break;
    case State::HangOut:
        AnimalSteering::SetSpeedBuff(*ai, kSpeedBuffKey, sdAI->hangOutSpeedMulti);
        AnimalSteering::WalkRandomDir(*ai);
        ai->SetAIAction(RoleAIAction::HangOut);
        break;
    case State::Idle:
        // The speed buff stays as it was: a standing rooster does not walk.
        AnimalSteering::Stand(*ai);
        ai->SetAIAction(RoleAIAction::Idle);
        break;
    case State::Attack:
        // The limit runs from the start of the frenzy and is not renewed by later thinks. No
        // intention is set here, since Chase sets Attack once there is a path.
        attackCDIdx = Main::RegistCountdown(sdAI->crazyTime, EndAtkAction);
        // A target that is already out of reach is let go at the next think.
        SetTargetPath();
        break;
    case State::Confusion:
        AnimalSteering::SetSpeedBuff(*ai, kSpeedBuffKey, sdAI->beHitSpeedMulti);
        AnimalSteering::WalkRandomDir(*ai);
        confusionCDIdx = Main::RegistCountdown(sdAI->beHitTime, EndConfusionAction);
        ai->SetAIAction(RoleAIAction::Confusion);
        break;
    }
}

bool LitAnimalAI::SetTargetPath() {
    RoleAI* ai = rAI.get();
    Role* target = targetRole.get();
    // The target is tested again at each call, as it can vanish or stop being a valid opponent
    // during the chase.
    if (!ai || !AIUtility::NormalRoleEnabled(target, ai->role.get())) {
        return false;
    }
    glm::vec3 point = target->RootPosition();
    // The path is sought to the point at height zero beneath or above the target's root, while
    // Chase hands over the root position itself.
    point.y = 0;
    if (AIUtility::IsPathInvalid(point, ai->navAgent.get(), atkHitRolePath)) {
        // No way to the target now: walk on at wandering speed and try again at the next think.
        AnimalSteering::WalkOn(*ai);
        AnimalSteering::SetSpeedBuff(*ai, kSpeedBuffKey, sdAI->hangOutSpeedMulti);
        return true;
    }
    AnimalSteering::Chase(*ai, atkHitRolePath, target);
    AnimalSteering::SetSpeedBuff(*ai, kSpeedBuffKey, sdAI->crazySpeedMulti);
    return true;
}

void LitAnimalAI::ChangeToNormalState() {
    ChangeState(engine::Random::value() < sdAI->hangOutRatio ? State::HangOut : State::Idle);
}

void LitAnimalAI::EndConfusionCallback(const std::any&) {
    // The countdown has fired, so its id is cleared before ExitState, which would otherwise ask
    // for the removal of a finished countdown.
    confusionCDIdx = -1;
    if (curState == State::Confusion) {
        ChangeToNormalState();
    }
}

void LitAnimalAI::EndAtk(const std::any&) {
    attackCDIdx = -1;
    ChangeToNormalState();
}

LitAnimalAI::HitRecord& LitAnimalAI::RecordOf(Role* attacker) {
    // Dead records are purged before the search. The reference returned points into the vector, so
    // it holds only until hitInfo next changes.
    std::erase_if(hitInfo, [](const HitRecord& record) { return !record.attacker; });
    const auto found = std::find_if(hitInfo.begin(), hitInfo.end(), [attacker](const HitRecord& record) {
        return record.attacker == attacker;
    });
    if (found != hitInfo.end()) {
        return *found;
    }
    return hitInfo.emplace_back(HitRecord{attacker, {}});
}

void LitAnimalAI::ListenToAttackCall(bool listen) {
    Framework::EventMgr* events = Events();
    // The flag changes only when an event manager is there, so it reflects a registration actually
    // made, and repeated calls do not register twice.
    if (listen == listening || !events) {
        return;
    }
    listening = listen;
    const auto listener = Framework::Bind<&LitAnimalAI::OnStartAtk>(this);
    if (listen) {
        events->RegisterAction<Role*>(Const::litAnimalStartAttack, listener);
    } else {
        events->UnRegisterAction<Role*>(Const::litAnimalStartAttack, listener);
    }
}

} // namespace Zor
