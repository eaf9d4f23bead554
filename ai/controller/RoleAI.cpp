#include "ai/controller/RoleAI.h"

#include "ai/controller/BaseRoleAIHandler.h"
#include "ai/controller/RolePathFinder.h"
#include "ai/states/RoleAIFSM.h"
#include "fighters/role/Role.h"

#include "engine/behavior/BehaviorTree.h"
#include "engine/navigation/NavMeshAgent.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

RoleAI::RoleAI() = default;

RoleAI::~RoleAI() = default;

void RoleAI::Init(Role* owner, RoleAIType type, const std::string& id) {
    WatchHalo(false);
    role = owner;
    aiType = type;
    aiID = id;
    navHeight = 0;
    aiAction = RoleAIAction::None;
    WatchHalo(aiType == RoleAIType::WildAnimal);
}

void RoleAI::SetCanThinking(bool thinking) {
    const Role* owner = role.get();
    if (thinking && (!owner || owner->realControll || owner->IsDead)) {
        return;
    }
    canThinking = thinking;
}

void RoleAI::ClearThinkData() {
    WatchHalo(false);
    aiAction = RoleAIAction::None;
    canThinking = false;
}

void RoleAI::ChangeBehaviorTree(RoleAIType type, const std::string& id) {
    Init(role.get(), type, id);
    SetCanThinking(true);
}

void RoleAI::AfterGameStart() {}

void RoleAI::OnUpdate() {}

void RoleAI::EndLeafing() {}

void RoleAI::OnStartBeHit(const AttackInfo& info) {
    (void)info;
}

void RoleAI::OnEndBeHit() {}

void RoleAI::OnEndAtk() {}

void RoleAI::OnHitTarget(const AttackInfo& info) {
    (void)info;
}

void RoleAI::OnBattleEnd() {}

void RoleAI::OnOutside() {}

void RoleAI::Think() {}

void RoleAI::UpdateFSM() {}

void RoleAI::SetAIAction(RoleAIAction action) {
    (void)action;
}

void RoleAI::SetTargetRole(Role* target) {
    (void)target;
}

void RoleAI::SetTargetItem(BaseItem* item) {
    (void)item;
}

bool RoleAI::TryChangeTargetRole(Role* target, float changePercent) {
    (void)target;
    (void)changePercent;
    return false;
}

void RoleAI::SetNotWantTraceRole(Role* target) {
    (void)target;
}

void RoleAI::SetMoveDir(const glm::vec3& dir) {
    (void)dir;
}

void RoleAI::StartRandomMove() {}

void RoleAI::StopRandomMove() {}

void RoleAI::RandomSetConfusionDir(float moveLength) {
    (void)moveLength;
}

void RoleAI::CircleRandomMove() {}

bool RoleAI::CanAtk(Role* target) {
    (void)target;
    return false;
}

void RoleAI::StartAtk() {}

void RoleAI::TryStopAtk() {}

void RoleAI::SetLookAtTargetRole() {}

float RoleAI::edgeRadius() const {
    return kRoleRadius;
}

float RoleAI::viewDistance() const {
    return 0;
}

float RoleAI::atkWeaponShootPointOffset() const {
    return 0;
}

void RoleAI::OnStartHalo() {
    aiAction = RoleAIAction::Halo;
}

void RoleAI::OnEndHalo() {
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
    owner->StartHaloAction.Remove(start);
    owner->EndHaloAction.Remove(end);
    if (watch) {
        owner->StartHaloAction.Add(start);
        owner->EndHaloAction.Add(end);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleAI)
