/*
 * Runs a character's AI in two countdown-driven loops: the think asks the handler and ticks the
 * behaviour tree, and the state step updates the state machine. They meet in aiAction, which
 * SetAIAction turns into the machine's next state. Init comes first, then AfterGameStart makes the
 * navigation agent and starts the thinking; a hit pauses it through SetCanThinking, and
 * ClearThinkData takes the whole set-up down. Random walks and shooting attacks steer by writing
 * outer input in SetMoveDir, while melee attacks set a destination.
 */
#include "ai/controller/RoleAI.h"

#include "ai/controller/AIConst.h"
#include "ai/controller/AIMng.h"
#include "ai/controller/BaseRoleAIHandler.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/states/RoleAIFSM.h"
#include "ai/utility/NewAIUtility.h"
#include "data/static/SDAIWeapon.h"
#include "data/static/SDWeapon.h"
#include "fighters/input/RoleInput.h"
#include "fighters/items/BaseItem.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"
#include "game/debug/GM.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

// Length of the ray that finds the ground under the character.
constexpr float kGroundProbeLength = 15.0f;
// The weapon's next attack must be due this soon for a shooter to take a shot.
constexpr float kShootDueTime = 0.3f;
// Range of one random-walk step, in seconds.
constexpr float kMinRandomMoveInterval = 0.1f;
constexpr float kMaxRandomMoveInterval = 1.0f;
// Each frame the aim sway closes this fraction of the gap to its goal.
constexpr float kMinSwayLerp = 0.05f;
constexpr float kMaxSwayLerp = 0.11f;
// The sway turns back once it passes this share of its half range.
constexpr float kSwayTurnDivisor = 1.1f;
// The melee attack walks to within this distance of its attack point.
constexpr float kMeleeArriveDistance = 1.0f;
// Fans of directions tried by the random walk: away from a near edge, around a wall.
constexpr float kEdgeFanAngle = 180.0f;
constexpr float kWallFanAngle = 360.0f;
constexpr glm::vec3 kUp{0, 1, 0};

MapManager* Map() {
    const Main* main = Main::Instance.get();
    return main ? main->mapMng.get() : nullptr;
}

bool AIClosed() {
    const Main* main = Main::Instance.get();
    return main && main->gm && main->gm->aiClose;
}

// Without a weapon database the probe falls back to the ground layer alone.
int GroundMask() {
    const Main* main = Main::Instance.get();
    return main && main->weaponDB ? main->weaponDB->groundMask
                                  : engine::LayerMask::GetMask({Const::GroundLayerMask});
}

// The state that carries out an intention; -1 (no state) for the intentions without one.
int StateOf(RoleAIAction action) {
    switch (action) {
    case RoleAIAction::Leafing:
        return AIConst::AILeafingState;
    case RoleAIAction::LeaveWall:
        return AIConst::AILeaveWallState;
    case RoleAIAction::Attack:
        return AIConst::AITraceState;
    case RoleAIAction::Hide:
        return AIConst::AIHideState;
    case RoleAIAction::Confusion:
        return AIConst::AIRandomMoveState;
    case RoleAIAction::EatItem:
        return AIConst::AIEatItemState;
    // None, PushCoin and Halo end up here.
    default:
        return -1;
    }
}

} // namespace

RoleAI::RoleAI() = default;

RoleAI::~RoleAI() = default;

void RoleAI::Init(Role* owner, RoleAIType type, const std::string& id) {
    // Has to precede the change of role: dropping the handler stops a random walk by writing zero
    // input to the current character, which must still be the old one.
    DropHandler();
    MinuThreatenAction = Framework::Bind<&RoleAI::MinuThreaten>(this);
    CircleThinkAction = Framework::Bind<&RoleAI::OnThinkCountdown>(this);
    role = owner;
    aiType = type;
    aiID = id;
    navHeight = 0;
    aiAction = RoleAIAction::None;
    aiVariables = RoleAIVariables{};
    // Otherwise curHandler stays null after DropHandler, and SetCanThinking then refuses to switch
    // on.
    if (owner && !owner->realControll && !AIClosed()) {
        InitThinking(owner, type, id);
    }
    // Seizing a stunned wolf is read from the Halo intention. The wolf's own handler sets it from its
    // states; a wolf that no handler steers (the AI switched off, or its tuning missing) takes it from
    // the stun itself, so it can still be stunned and seized.
    WatchHalo(aiType == RoleAIType::WildAnimal && !curHandler);
}

// The handler must exist before InitFSM and before the tree is set, since both go through it: it
// builds the state machine and names the tree asset. A handler rejected for lack of data leaves
// the character with neither.
void RoleAI::InitThinking(Role* owner, RoleAIType type, const std::string& id) {
    behaviorTree = gameObject()->GetComponent<engine::behavior::BehaviorTree>();
    if (engine::behavior::BehaviorTree* tree = behaviorTree.get()) {
        // StartThinking starts the tree with EnableBehavior; the component becoming enabled must
        // not do it earlier.
        tree->startWhenEnabled = false;
    }
    if (!pathFinder) {
        pathFinder = std::make_unique<RolePathFinder>();
    }
    pathFinder->Init(owner);
    arriveAction = Framework::Bind<&RoleAI::OnArrive>(this);
    const Main* main = Main::Instance.get();
    curHandler = main && main->aiMng ? main->aiMng->GetRoleAIHandler(type) : nullptr;
    if (curHandler) {
        curHandler->Init(this, id);
        if (!curHandler->HasData()) {
            // The handler has said why in the log; without its tuning the character stands without AI.
            curHandler.reset();
        }
    }
    InitFSM();
    if (engine::behavior::BehaviorTree* tree = behaviorTree.get(); tree && curHandler) {
        tree->SetExternalBehavior(curHandler->LoadExtBehaviorTree());
    }
    // A second Init may find thinking still on. Switching it off here makes the later
    // SetCanThinking(true) a real change; otherwise its equal-value check would return early and
    // no first think would run.
    SetCanThinking(false);
}

void RoleAI::InitFSM() {
    // A second Init (a borrowed wolf) replaces the machine and its step.
    Main::RemoveCountdown(fsmUpdateCDIdx);
    if (aiFSM) {
        aiFSM->Clear();
        aiFSM.reset();
    }
    const Role* owner = role.get();
    if (curHandler && owner && !owner->realControll) {
        curHandler->InitFSM();
    }
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    if (aiFSM && countdowns) {
        fsmUpdateCDIdx = countdowns->Regist(kStateUpdateTime, Framework::Bind<&RoleAI::OnFSMCountdown>(this),
                                            {}, 1, {}, true);
    }
}

// The agent is made first so that SetCanThinking, called at the end of StartThinking, finds it and
// can enable it.
void RoleAI::AfterGameStart() {
    MakeNavAgent();
    StartThinking();
    WatchShrink(true);
}

void RoleAI::StartThinking() {
    const Role* owner = role.get();
    if (owner && !owner->realControll && curHandler) {
        thinkingTime = curHandler->GetCircleThinkTime();
        // The first state step runs at once, with fresh perception, instead of waiting for the
        // countdown.
        UpdateFSM();
        curHandler->AfterGameStart();
    }
    if (engine::behavior::BehaviorTree* tree = behaviorTree.get(); tree && tree->externalBehavior()) {
        tree->EnableBehavior();
    }
    // Comes last because it thinks immediately: by then the handler has had its AfterGameStart and
    // the tree is enabled, so the first tick finds both ready.
    SetCanThinking(true);
}

void RoleAI::MakeNavAgent() {
    if (navAgent) {
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create(gameObject()->name + "navAgent");
    engine::NavMeshAgent* agent = holder->AddComponent<engine::NavMeshAgent>();
    // With these off the agent does not cross links, renew its path or slow down by itself. Its
    // position comes from SetNavPosition, which keeps it under the character.
    agent->autoTraverseOffMeshLink = false;
    agent->autoRepath = false;
    agent->autoBraking = false;
    navAgent = agent;
    SetNavPosition();
}

// The order matters. A postponed think comes first, so a destination it sets can be followed in
// the same frame, and ProbeGround refreshes navHeight before SetNavPosition places the agent at
// that height.
void RoleAI::OnUpdate() {
    if (nextFrameThink >= 0 && engine::Time::frameCount() >= nextFrameThink) {
        nextFrameThink = -1;
        Think();
    }
    if (pathFinder && pathFinder->HasTarget()) {
        pathFinder->SetTargetDirection();
    }
    ProbeGround();
    SetNavPosition();
    if (inAtk) {
        AtkUpdate();
    }
}

void RoleAI::ProbeGround() {
    const Role* owner = role.get();
    if (!owner || !owner->rCurPosRoot) {
        return;
    }
    const glm::vec3 root = owner->rCurPosRoot->position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(root, -kUp, &hit, kGroundProbeLength, GroundMask())) {
        navHeight = hit.point.y;
        navPosition = hit.point;
    } else {
        // With no ground in reach the last known height stands in. A root at (3, 5, 4) whose last
        // ground was at height 2 gives (3, 2, 4), so the point stays level with the ground just
        // left.
        navPosition = {root.x, navHeight, root.z};
    }
}

void RoleAI::SetNavPosition() {
    engine::NavMeshAgent* agent = navAgent.get();
    const Role* owner = role.get();
    if (!agent || !owner || !owner->rCurPosRoot) {
        return;
    }
    agent->CompleteOffMeshLink();
    const glm::vec3 root = owner->rCurPosRoot->position();
    agent->transform()->SetPosition({root.x, navHeight, root.z});
}

void RoleAI::EndLeafing() {
    if (curHandler) {
        curHandler->OnEndLeafing();
    }
    // Thinks right after landing rather than at the next countdown; Think itself returns if
    // thinking is off.
    Think();
}

// Thinking stays off from here until OnEndBeHit. The threat is raised before StartMinuThreaten,
// which caps it and restarts its decay delay: 90 plus a threatenPlus of 30 ends at 100, not 120.
void RoleAI::OnStartBeHit(const AttackInfo& info) {
    const Role* owner = role.get();
    if (!owner || owner->realControll) {
        return;
    }
    SetCanThinking(false);
    if (curHandler) {
        curHandler->OnStartBeHit(info);
    }
    aiVariables.threaten += aiVariables.threatenPlus;
    StartMinuThreaten();
}

void RoleAI::OnEndBeHit() {
    const Role* owner = role.get();
    if (!owner || owner->realControll) {
        return;
    }
    TryStopAtk();
    ResumeDestination();
    // Works only once BeHit() is false again, since SetCanThinking refuses during a hit; the
    // caller has to end the hit state first.
    SetCanThinking(true);
}

void RoleAI::OnEndAtk() {
    const Role* owner = role.get();
    if (!owner || owner->realControll) {
        return;
    }
    // Drawn anew after each attack: a defendAtkPercent of 0.3 sets the flag in about three of ten
    // cases.
    aiVariables.defendAtk = engine::Random::value() < aiVariables.defendAtkPercent;
}

void RoleAI::OnHitTarget(const AttackInfo& info) {
    (void)info;
    const Role* owner = role.get();
    if (!owner || owner->realControll) {
        return;
    }
    // Landing a hit calms the character down but never below the minimum: 15 less 20 gives 0. The
    // running decay countdown is left as it is.
    aiVariables.threaten = std::max(AIConst::minThreaten, aiVariables.threaten - aiVariables.atkThreatenMinu);
}

void RoleAI::OnBattleEnd() {
    if (curHandler) {
        curHandler->OnBattleEnd();
    }
}

void RoleAI::OnOutside() {}

// Switching on thinks at once, and that think schedules the following one; switching off cancels
// the pending one. A call that changes nothing returns early, so repeated calls neither think
// again nor shift the period.
void RoleAI::SetCanThinking(bool thinking) {
    const Role* owner = role.get();
    // Switching off always holds, so a dead or handler-less character never keeps a think running.
    if (thinking && (!owner || owner->realControll || owner->BeHit() || !curHandler || owner->IsDead)) {
        return;
    }
    if (canThinking == thinking) {
        return;
    }
    canThinking = thinking;
    engine::NavMeshAgent* agent = navAgent.get();
    if (thinking) {
        if (agent) {
            // The agent is moved under the character before it is enabled, because an agent
            // attaches to the mesh near the place where it stands at that moment.
            SetNavPosition();
            agent->SetEnabled(true);
        }
        Think();
        return;
    }
    if (agent) {
        agent->SetEnabled(false);
    }
    Main::RemoveCountdown(circleThinkCountdownIdx);
}

void RoleAI::ClearThinkData() {
    WatchHalo(false);
    aiAction = RoleAIAction::None;
    navAgent = nullptr;
    if (aiFSM) {
        aiFSM->Clear();
        aiFSM.reset();
    }
    if (engine::behavior::BehaviorTree* tree = behaviorTree.get()) {
        tree->DisableBehavior();
        tree->SetExternalBehavior(nullptr);
    }
    WatchShrink(false);
    // An attack left running would keep writing the outer input of a character that stopped thinking.
    TryStopAtk();
    // Only after TryStopAtk, which clears the path finder's move data when an attack was running.
    pathFinder.reset();
    Main::RemoveCountdown(circleThinkCountdownIdx);
    Main::RemoveCountdown(fsmUpdateCDIdx);
    Main::RemoveCountdown(minuThreatenCDIdx);
    Main::RemoveCountdown(notWantTraceCDIdx);
    Main::RemoveCountdown(randomMoveCDIdx);
    aiVariables.notWantTraceRole = nullptr;
    nextFrameThink = -1;
    StopRandomMove();
    SetCanThinking(false);
    // The handler is told last and stays in curHandler. A later Init drops it through DropHandler,
    // which calls OnClear once more, so a handler's OnClear must cope with being run twice.
    if (curHandler) {
        curHandler->OnClear();
    }
}

// Gives the same character another handler, state machine and tree. AfterGameStart is not
// repeated, so the navigation agent already made is used again.
void RoleAI::ChangeBehaviorTree(RoleAIType type, const std::string& id) {
    Init(role.get(), type, id);
    StartThinking();
}

void RoleAI::Think() {
    const Role* owner = role.get();
    if (!canThinking || !owner || owner->realControll) {
        return;
    }
    // The handler goes before the tree, so whatever it updates is in place when the tree's tasks
    // run.
    if (curHandler) {
        curHandler->StateThink();
    }
    if (engine::behavior::BehaviorTree* tree = behaviorTree.get()) {
        tree->Tick();
        // The next think is scheduled only here, so without a tree component thinks come from
        // direct calls alone.
        CircleThink();
    }
}

// OnUpdate picks this up in the next frame at the earliest, even if it has yet to run in this one.
// Several calls within a frame collapse into a single think.
void RoleAI::ThinkNextFrame() {
    nextFrameThink = engine::Time::frameCount() + 1;
}

void RoleAI::CircleThink() {
    // Think is also called outside the countdown. Removing the pending one keeps at most one
    // waiting and restarts the full period from now.
    Main::RemoveCountdown(circleThinkCountdownIdx);
    const float period = curHandler ? curHandler->GetCircleThinkTime() : thinkingTime;
    circleThinkCountdownIdx = Main::RegistCountdown(period, CircleThinkAction);
}

void RoleAI::OnThinkCountdown(const std::any&) {
    // This countdown has fired; its id is forgotten first, so that nothing later removes a
    // countdown by a spent id.
    circleThinkCountdownIdx = -1;
    Think();
}

void RoleAI::UpdateFSM() {
    if (!aiFSM) {
        return;
    }
    if (curHandler) {
        curHandler->UpdateDecisionData();
    }
    const Role* owner = role.get();
    if (const APRController* apr = owner ? owner->apr.get() : nullptr) {
        // The ground covered in one state step, plus half as much again. At speed 4, multiplier 1
        // and a step of 0.1 seconds it would be 0.6. CanAtk looks this far ahead for the arena's
        // edge.
        nextMoveLength = apr->moveSpeed * kStateUpdateTime * apr->SpeedMulti() * 1.5f;
    }
    // Held for the step: a state that ends the character's AI drops the controller's machine.
    const std::shared_ptr<RoleAIFSM> machine = aiFSM;
    machine->Update(kStateUpdateTime);
}

void RoleAI::OnFSMCountdown(const std::any&) {
    UpdateFSM();
}

void RoleAI::OnArrive() {
    if (curHandler) {
        curHandler->OnArriveTarget();
    }
}

// Starting over on each call means a new hit postpones the decay. Full threat waits its own delay,
// maxThreatenMinuTimer, before it falls.
void RoleAI::StartMinuThreaten() {
    Main::RemoveCountdown(minuThreatenCDIdx);
    aiVariables.threaten = std::min(aiVariables.threaten, AIConst::maxThreaten);
    const float delay = aiVariables.threaten == AIConst::maxThreaten ? aiVariables.maxThreatenMinuTimer
                                                                     : aiVariables.normalThreatenMinuTimer;
    minuThreatenCDIdx = Main::RegistCountdown(delay, MinuThreatenAction);
}

// Full threat falls to the minimum in one go, while lower threat goes down in steps. With
// threatenMinu 30, 90 becomes 60, 30 and then 0, where the countdown is no longer renewed.
void RoleAI::MinuThreaten(const std::any&) {
    minuThreatenCDIdx = -1;
    if (aiVariables.threaten == AIConst::maxThreaten) {
        aiVariables.threaten = AIConst::minThreaten;
    } else {
        aiVariables.threaten -= aiVariables.threatenMinu;
    }
    if (aiVariables.threaten > AIConst::minThreaten) {
        StartMinuThreaten();
    } else {
        aiVariables.threaten = AIConst::minThreaten;
    }
}

// Setting the same intention again does not reach the state machine, so trees may repeat it on
// every think without disturbing the state in progress.
void RoleAI::SetAIAction(RoleAIAction action) {
    if (action == aiAction) {
        return;
    }
    aiAction = action;
    if (aiFSM) {
        aiFSM->SetNextState(StateOf(action), false);
    }
}

// A character aims at either a role or an item: setting one clears the other, here and in
// SetTargetItem.
void RoleAI::SetTargetRole(Role* target) {
    targetRole = target;
    targetItem = nullptr;
}

void RoleAI::SetTargetItem(BaseItem* item) {
    targetItem = item;
    targetRole = nullptr;
}

bool RoleAI::TryChangeTargetRole(Role* target, float changePercent) {
    if (!target || target == targetRole.get()) {
        return false;
    }
    // changePercent is the chance, from 0 to 1, of giving up a current target: 0.2 keeps the old
    // one in about four of five calls. Without a current target there is no draw.
    if (targetRole && engine::Random::value() > changePercent) {
        return false;
    }
    engine::NavMeshHit hit;
    if (!target->rAI || !NewAIUtility::IsTargetPointValid(target->rAI->navPosition, hit)) {
        return false;
    }
    SetTargetRole(target);
    return true;
}

// Only one role is shunned at a time. Naming it again leaves its countdown running, while another
// role takes its place and starts a new wait drawn from traceInterval.
void RoleAI::SetNotWantTraceRole(Role* target) {
    if (!target || target == aiVariables.notWantTraceRole.get()) {
        return;
    }
    aiVariables.notWantTraceRole = target;
    Main::RemoveCountdown(notWantTraceCDIdx);
    const float seconds = engine::Random::Range(aiVariables.traceInterval[0], aiVariables.traceInterval[1]);
    notWantTraceCDIdx = Main::RegistCountdown(seconds, Framework::Bind<&RoleAI::OnNotWantTraceEnd>(this));
}

void RoleAI::OnNotWantTraceEnd(const std::any&) {
    notWantTraceCDIdx = -1;
    aiVariables.notWantTraceRole = nullptr;
}

void RoleAI::SetMoveDir(const glm::vec3& dir) {
    Role* owner = role.get();
    RoleInput* input = owner ? owner->rInput.get() : nullptr;
    if (!input) {
        return;
    }
    // Only the direction counts, not the length or height: (3, 5, 4) writes 0.6 and 0.8. A zero
    // vector writes zeros, which is how StopRandomMove makes the character stand still.
    const glm::vec3 flat = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(dir));
    input->outerInputX = flat.x;
    input->outerInputZ = flat.z;
}

void RoleAI::StartRandomMove() {
    if (inRandomMove) {
        return;
    }
    inRandomMove = true;
    CircleRandomMove();
}

// The check also protects other movement: without a random walk in progress, the input written by
// an attack is not zeroed.
void RoleAI::StopRandomMove() {
    if (!inRandomMove) {
        return;
    }
    Main::RemoveCountdown(randomMoveCDIdx);
    inRandomMove = false;
    SetMoveDir(glm::vec3(0.0f));
}

void RoleAI::CircleRandomMove() {
    randomMoveInterval = engine::Random::Range(kMinRandomMoveInterval, kMaxRandomMoveInterval);
    const Role* owner = role.get();
    const APRController* apr = owner ? owner->apr.get() : nullptr;
    // The length checked is what the character will walk before the next draw: half a second at
    // speed 4 and multiplier 1 checks 2 units. Without a body controller it is 0.
    RandomSetConfusionDir(apr ? randomMoveInterval * apr->moveSpeed * apr->SpeedMulti() : 0.0f);
    SetMoveDir(randomDir);
    Main::RemoveCountdown(randomMoveCDIdx);
    randomMoveCDIdx =
        Main::RegistCountdown(randomMoveInterval, Framework::Bind<&RoleAI::OnRandomMoveCountdown>(this));
}

void RoleAI::OnRandomMoveCountdown(const std::any&) {
    randomMoveCDIdx = -1;
    CircleRandomMove();
}

// Draws a direction and replaces it only if it is unsuitable. Near an edge the choice is a fan
// facing away from it; elsewhere, a full circle if an obstacle blocks the way. An outside
// character keeps its previous randomDir.
void RoleAI::RandomSetConfusionDir(float moveLength) {
    const Role* owner = role.get();
    if (!owner || owner->IsOutside) {
        return;
    }
    randomDir = Framework::PosUtility::GetRandomPlaneDir();
    const MapManager* map = Map();
    if (!map) {
        return;
    }
    const glm::vec3 root = RootPosition();
    const glm::vec3 flatRoot = Framework::MathUtil::ClearY(root);
    float edgeDistance = 0;
    const glm::vec3 edge = map->GetNearestEdgePoint(flatRoot, edgeDistance);
    if (edgeDistance <= moveLength + kRoleRadius) {
        // At the edge point itself there is no "away"; the random direction leads the fan instead.
        glm::vec3 away = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(flatRoot - edge));
        if (away == glm::vec3(0.0f)) {
            away = randomDir;
        }
        Framework::PosUtility::GetCircleAroundDir(away, kEdgeFanAngle, tempConfusionDirs,
                                                  Framework::AroundPointSortType::Split);
        PickConfusionDir(root, moveLength);
    } else if (NewAIUtility::HasObstacleThroughDir(root, randomDir, moveLength)) {
        Framework::PosUtility::GetCircleAroundDir(randomDir, kWallFanAngle, tempConfusionDirs,
                                                  Framework::AroundPointSortType::Split);
        PickConfusionDir(root, moveLength);
    }
}

// The first direction that passes both checks wins, so the order of the fan is an order of
// preference. If none passes, randomDir stays as it was drawn.
void RoleAI::PickConfusionDir(const glm::vec3& root, float moveLength) {
    for (const glm::vec3& dir : tempConfusionDirs) {
        engine::NavMeshHit hit;
        if (NewAIUtility::IsTargetPointValid(root + dir * moveLength, hit) &&
            !NewAIUtility::HasObstacleThroughDir(root, dir, moveLength)) {
            randomDir = dir;
            return;
        }
    }
}

// Also prepares the attack: a successful melee check stores the valid point near the target in
// selfAtkTargetPoint, and AtkUpdate walks there. A melee attack therefore relies on a successful
// call made before StartAtk.
bool RoleAI::CanAtk(Role* target) {
    Role* self = role.get();
    if (!target || !self || !target->rAI || !target->rCurPosRoot) {
        return false;
    }
    // Bare hands have no attack range: a character holding no weapon never attacks.
    Weapon* weapon = HeldWeapon();
    const StaticData::SDAIWeapon* row = weapon ? StaticData::SDAIWeapon::GetData(weapon->itemID) : nullptr;
    if (!row) {
        return false;
    }
    const glm::vec3 ownRoot = RootPosition();
    const glm::vec3 targetRoot = target->rCurPosRoot->position();
    if (NewAIUtility::GetRolePlaneDistance(ownRoot, targetRoot) > static_cast<float>(row->atkRadius) ||
        !NewAIUtility::IsRoleSamePlane(navHeight, target->rAI->navHeight)) {
        return false;
    }
    if (!weapon->canShoot) {
        engine::NavMeshHit hit;
        if (!NewAIUtility::IsTargetPointValid(target->rAI->navPosition, hit) || !CanAIAtk(target, *weapon)) {
            return false;
        }
        selfAtkTargetPoint = hit.position;
        return true;
    }
    // A shot due in 0.2 seconds passes, one due in 0.3 does not.
    if (!self->rWeapon || self->rWeapon->GetResumeAtkTime() >= kShootDueTime) {
        return false;
    }
    const glm::vec3 toTarget = Framework::MathUtil::ClearY(targetRoot - ownRoot);
    // A shooter walks along its aim while attacking, so the point one step towards the target must
    // still lie inside the arena, and the line to the target must be free.
    const glm::vec3 nextPoint = navPosition + Framework::MathUtil::Normalize(toTarget) * nextMoveLength;
    const MapManager* map = Map();
    if ((map && map->IsPointOutside(nextPoint, 0)) ||
        NewAIUtility::HasObstacleThroughDir(ownRoot, toTarget, glm::length(toTarget))) {
        return false;
    }
    return CanAIAtk(target, *weapon);
}

bool RoleAI::CanAIAtk(Role* target, Weapon& weapon) const {
    const Role* self = role.get();
    if (!self || !target || self == target) {
        return false;
    }
    const WeaponData* data = weapon.GetWeaponData();
    // A sorption weapon cannot be used by a character that is itself absorped, nor on a target
    // that is absorbing.
    if (data && data->sdWeapon && data->sdWeapon->sorption && (self->absorped || target->IsAbsorping())) {
        return false;
    }
    return !weapon.FullAbsorping();
}

void RoleAI::StartAtk() {
    if (inAtk) {
        return;
    }
    inAtk = true;
    StartUpdateShootAtkDir();
}

void RoleAI::StartUpdateShootAtkDir() {
    if (!targetRole) {
        return;
    }
    const float offset = aiVariables.atkAngleOffset;
    shootAtkDirOffsetAngle = engine::Random::Range(-offset, offset);
    // The goal lies on the side opposite the start, so the aim sweeps across the target. With an
    // offset of 10, a start at 4 heads for -10.
    curFinalShootDirOffsetAngle = shootAtkDirOffsetAngle > 0 ? -offset : offset;
    shootAtkDir = TargetDirTurned(shootAtkDirOffsetAngle);
}

void RoleAI::UpdateShootAtkDir() {
    if (!targetRole) {
        return;
    }
    const float offset = aiVariables.atkAngleOffset;
    // Each step closes only part of the gap, so the goal itself is hardly reached; turning back
    // must happen earlier, at about 9.1 for an offset of 10. Going from 4 towards -10 with a share
    // of 0.1 gives 2.6.
    if (shootAtkDirOffsetAngle > offset / kSwayTurnDivisor) {
        curFinalShootDirOffsetAngle = -offset;
    } else if (shootAtkDirOffsetAngle < -offset / kSwayTurnDivisor) {
        curFinalShootDirOffsetAngle = offset;
    }
    const float share = engine::Random::Range(kMinSwayLerp, kMaxSwayLerp);
    shootAtkDirOffsetAngle += (curFinalShootDirOffsetAngle - shootAtkDirOffsetAngle) * share;
    shootAtkDir = TargetDirTurned(shootAtkDirOffsetAngle);
}

glm::vec3 RoleAI::TargetDirTurned(float angle) const {
    const Role* target = targetRole.get();
    if (!target || !target->rCurPosRoot) {
        // Without a target position the previous aim is kept.
        return shootAtkDir;
    }
    const glm::vec3 toTarget = Framework::MathUtil::Normalize(
        Framework::MathUtil::ClearY(target->rCurPosRoot->position() - RootPosition()));
    return Framework::PosUtility::RotateDir(toTarget, kUp, angle);
}

void RoleAI::AtkUpdate() {
    UpdateShootAtkDir();
    const Weapon* weapon = HeldWeapon();
    if (!weapon) {
        return;
    }
    if (weapon->canShoot) {
        SetMoveDir(shootAtkDir);
    } else {
        SetDestination(selfAtkTargetPoint, kMeleeArriveDistance);
    }
}

// Only a running attack is undone. A character merely hit while walking keeps its targets and its
// path data when OnEndBeHit calls this.
void RoleAI::TryStopAtk() {
    if (!inAtk) {
        return;
    }
    inAtk = false;
    if (pathFinder) {
        pathFinder->ClearMoveData();
    }
    targetRole = nullptr;
    targetItem = nullptr;
}

void RoleAI::SetLookAtTargetRole() {
    const Role* target = targetRole.get();
    const Role* owner = role.get();
    APRController* apr = owner ? owner->apr.get() : nullptr;
    if (!target || !target->rCurPosRoot || !apr) {
        return;
    }
    apr->SetLookRotation(target->rCurPosRoot->position() - RootPosition());
}

// Without a map only the character's own radius remains.
float RoleAI::edgeRadius() const {
    const MapManager* map = Map();
    return (map ? map->nearEdgeDistance : 0.0f) + kRoleRadius;
}

float RoleAI::viewDistance() const {
    return AIConst::NormalViewDistance;
}

float RoleAI::atkWeaponShootPointOffset() const {
    const Weapon* weapon = HeldWeapon();
    const engine::Transform* muzzle = weapon ? weapon->bulletInitPos.get() : nullptr;
    return muzzle ? NewAIUtility::GetRolePlaneDistance(RootPosition(), muzzle->position()) : 0.0f;
}

Weapon* RoleAI::HeldWeapon() const {
    const Role* owner = role.get();
    return owner && owner->rWeapon ? owner->rWeapon->GetCurWeapon() : nullptr;
}

glm::vec3 RoleAI::RootPosition() const {
    const Role* owner = role.get();
    return owner && owner->rCurPosRoot ? owner->rCurPosRoot->position() : glm::vec3(0.0f);
}

// Writes the intention directly instead of through SetAIAction, so the state machine is not
// switched.
void RoleAI::OnStartHalo() {
    aiAction = RoleAIAction::Halo;
}

void RoleAI::OnEndHalo() {
    // An intention set during the stun is newer than Halo and must survive its end.
    if (aiAction == RoleAIAction::Halo) {
        aiAction = RoleAIAction::None;
    }
}

void RoleAI::WatchHalo(bool watch) {
    Role* owner = role.get();
    if (!owner) {
        return;
    }
    const auto start = Framework::Callback<>::Bind<&RoleAI::OnStartHalo>(this);
    const auto end = Framework::Callback<>::Bind<&RoleAI::OnEndHalo>(this);
    // Removing first keeps a repeated Init from subscribing twice, which would call each handler
    // twice per event.
    owner->StartHaloAction.Remove(start);
    owner->EndHaloAction.Remove(end);
    if (watch) {
        owner->StartHaloAction.Add(start);
        owner->EndHaloAction.Add(end);
    }
}

void RoleAI::DropHandler() {
    if (!curHandler) {
        return;
    }
    // The handler going out (a borrowed wolf's own, or its rider's) leaves nothing steering: its
    // random walk and attack stop, and its clean-up unsubscribes it from the character's events.
    StopRandomMove();
    TryStopAtk();
    // Moved out first, so that curHandler is already null while OnClear runs; the local pointer
    // keeps the handler alive until the call returns.
    const std::shared_ptr<BaseRoleAIHandler> old = std::move(curHandler);
    old->OnClear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleAI)
