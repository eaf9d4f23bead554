/*
 * Turns the animal handlers' decisions into calls on the controller and, for speed, on the role's
 * ragdoll controller. It keeps no state: the direction walked is the controller's randomDir, which
 * WalkRandomDir renews and WalkOn reuses. Chase and StopChase are a pair, but the speed buff of a
 * chase is set by the caller.
 */
#include "ai/animals/AnimalSteering.h"

#include "ai/controller/RoleAI.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace Zor {

void AnimalSteering::WalkRandomDir(RoleAI& ai) {
    ai.RandomSetConfusionDir(kRandomMoveLength);
    WalkOn(ai);
}

void AnimalSteering::WalkOn(RoleAI& ai) {
    ai.SetMoveDir(ai.randomDir);
}

void AnimalSteering::Stand(RoleAI& ai) {
    ai.StopDestination();
    ai.SetMoveDir(glm::vec3(0.0f));
}

void AnimalSteering::SetSpeedBuff(RoleAI& ai, const std::string& key, float multi) {
    const Role* role = ai.role.get();
    // Without a role or a ragdoll controller the buff is skipped silently.
    if (APRController* apr = role ? role->apr.get() : nullptr) {
        apr->SetSpeedBuff(key, multi);
    }
}

void AnimalSteering::RemoveSpeedBuff(RoleAI& ai, const std::string& key) {
    const Role* role = ai.role.get();
    if (APRController* apr = role ? role->apr.get() : nullptr) {
        apr->RemoveSpeedBuff(key);
    }
}

void AnimalSteering::StopChase(RoleAI& ai, const std::string& key) {
    RemoveSpeedBuff(ai, key);
    ai.StopDestination();
    ai.SetTargetRole(nullptr);
}

void AnimalSteering::Chase(RoleAI& ai, const engine::NavMeshPath& path, Role* target) {
    // The path is stored on the controller and followed from there, because the handlers overwrite
    // their own path member at later searches.
    ai.tempTargetPath = path;
    ai.SetTargetRole(target);
    if (target) {
        ai.SetDestination(ai.tempTargetPath, target, target->RootPosition(), kChaseArriveDistance);
    }
    ai.SetAIAction(RoleAIAction::Attack);
}

float AnimalSteering::RandomIn(const std::vector<float>& range) {
    return IsRange(range) ? engine::Random::Range(range[0], range[1]) : 0.0f;
}

} // namespace Zor
