#include "ai/controller/RoleAI.h"

#include "fighters/role/Role.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

RoleAI::~RoleAI() = default;

void RoleAI::Init(Role* owner, RoleAIType type, const std::string& id) {
    WatchHalo(false);
    role_ = owner;
    aiType = type;
    aiID = id;
    navHeight = 0;
    aiAction = RoleAIAction::None;
    WatchHalo(aiType == RoleAIType::WildAnimal);
}

void RoleAI::SetCanThinking(bool thinking) {
    const Role* owner = role_.get();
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
    Init(role_.get(), type, id);
    SetCanThinking(true);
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
    Role* owner = role_.get();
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
