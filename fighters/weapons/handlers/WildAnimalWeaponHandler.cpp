#include "fighters/weapons/handlers/WildAnimalWeaponHandler.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/NewAIUtility.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Zor {

namespace {

using Framework::MathUtil;

// A bite reaches this much beyond the two radii.
constexpr float kReachFactor = 1.05f;
// The least cosine between the wolf's facing and the direction to its target: about 45.6 degrees.
constexpr float kFacingCos = 0.7f;
// How far the wolf looks for the one to bite.
constexpr float kBiteViewDistance = 20;

float Now() {
    return static_cast<float>(engine::Time::time());
}

// Where a character stands for the AI's distances: the ground point its AI keeps under it. One without
// an AI stands on level ground under its root.
glm::vec3 NavPosition(const Role& role) {
    if (const RoleAI* ai = role.rAI.get()) {
        return ai->navPosition;
    }
    glm::vec3 ground = NewAIUtility::RootPosition(&role);
    ground.y = 0;
    return ground;
}

} // namespace

bool WildAnimalWeaponHandler::CantCircleRequireAtk() {
    return true;
}

bool WildAnimalWeaponHandler::CanStartAtk() {
    const RoleWeapon* weapon = rWeapon.get();
    return weapon && Now() - lastAtkTime > weapon->GetWeaponUpdgradeData(EWeaponProperty::atkInterval);
}

bool WildAnimalWeaponHandler::TryStartAtk() {
    float distance = 0;
    return TryStartAtkOn(NewAIUtility::FindNearestInViewRole(role.get(), kBiteViewDistance, distance));
}

bool WildAnimalWeaponHandler::TryStartAtkOn(Role* target) {
    RoleWeapon* weapon = rWeapon.get();
    Role* wolf = role.get();
    if (inAtk || !target || !weapon || !wolf || !CanAtk(target) || !target->CanBeHit(wolf)) {
        return false;
    }
    engine::Log::Info("startAtk");
    inAtk = weapon->StartAtk();
    return inAtk;
}

bool WildAnimalWeaponHandler::CanAtk(Role* targetRole) const {
    const Role* wolf = role.get();
    if (!targetRole || !wolf || !wolf->rCurPosRoot || !targetRole->rCurPosRoot) {
        return false;
    }
    const float distance = NewAIUtility::GetRoleNavDistance(NavPosition(*targetRole), NavPosition(*wolf));
    // Every character has the AI's one radius.
    if (distance > (RoleAI::kRoleRadius + RoleAI::kRoleRadius) * kReachFactor) {
        return false;
    }
    const glm::vec3 facing = MathUtil::Normalize(MathUtil::ClearY(wolf->rCurPosRoot->forward()));
    const glm::vec3 toTarget =
        MathUtil::Normalize(targetRole->rCurPosRoot->position() - wolf->rCurPosRoot->position());
    return glm::dot(facing, toTarget) >= kFacingCos;
}

void WildAnimalWeaponHandler::OnStartAtk() {
    BaseRoleWeaponHandler::OnStartAtk();
    if (Weapon* mouth = rWeapon ? rWeapon->GetCurWeapon() : nullptr) {
        mouth->SetCanTrigger(true);
    }
}

void WildAnimalWeaponHandler::OnEndAtk() {
    BaseRoleWeaponHandler::OnEndAtk();
    inAtk = false;
    if (Weapon* mouth = rWeapon ? rWeapon->GetCurWeapon() : nullptr) {
        mouth->SetCanTrigger(false);
    }
    lastAtkTime = Now();
}

} // namespace Zor
