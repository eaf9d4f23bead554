#include "fighters/role/handlers/LitAnimalHandler.h"

#include "ai/controller/RoleAI.h"
#include "data/static/SDLitAnimal.h"
#include "data/static/SDRole.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleStateAnim.h"
#include "framework/events/EventMgr.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"

#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

// How high above a random spot of the arena a fallen rooster comes back.
constexpr float kRebirthHeight = 50;
// The peck: a short, light knock that lifts a little.
constexpr float kPeckYOffset = 0.1f;
constexpr float kPeckForce = 500;
constexpr float kPeckTime = 0.5f;
constexpr float kPeckForceDecrease = 0.8f;
// The state animations of the hit reaction and of the rest.
constexpr const char* kBeHitAnim = "StartBeHit";
constexpr const char* kDefaultAnim = "Default";

} // namespace

LitAnimalHandler::LitAnimalHandler(Role* role) : BaseRoleHandler(role) {
    sdAnimal = role->sdRole ? StaticData::SDLitAnimal::GetData(role->sdRole->id) : nullptr;
    if (!sdAnimal) {
        engine::Log::Error("LitAnimalHandler on " + role->gameObject()->name +
                           ": no SDLitAnimal row; its hits keep their own numbers");
    }
}

void LitAnimalHandler::BeforeStartBeHit(AttackInfo& info, bool addForce) {
    BaseRoleHandler::BeforeStartBeHit(info, addForce);
    if (APRController* apr = role->apr.get()) {
        apr->SetCanWalking(false);
    }
    if (RoleStateAnim* anim = role->rStateAnim.get()) {
        anim->StartAnim(kBeHitAnim);
    }
    if (sdAnimal) {
        info.hitForce = static_cast<float>(sdAnimal->beHitForce);
        info.hitYOffset = sdAnimal->BehitYOffset;
        info.hitTime = static_cast<float>(sdAnimal->hitTime);
        info.hitForceDecrease = sdAnimal->hitForceDecrease;
    }
}

void LitAnimalHandler::OnEndBeHit(const std::any& obj) {
    BaseRoleHandler::OnEndBeHit(obj);
    if (APRController* apr = role->apr.get()) {
        apr->SetCanWalking(true);
    }
    if (RoleStateAnim* anim = role->rStateAnim.get()) {
        anim->StartAnim(kDefaultAnim);
    }
}

void LitAnimalHandler::AfterDie() {
    BaseRoleHandler::AfterDie();
    if (APRController* apr = role->apr.get()) {
        apr->SetPosition(Framework::PosUtility::GetRandomMapPos(kRebirthHeight));
    }
    // The roosters turn on the fighter that knocked this one off in this life; one that fell by itself,
    // or whose attacker has gone or fallen too, sets nobody on anyone.
    Role* attacker = role->lastBeHitRole.get();
    const Main* main = Main::Instance.get();
    if (attacker && !attacker->IsDead && main && main->eventMgr) {
        main->eventMgr->TriggerAction<Role*>(Const::litAnimalStartAttack, attacker);
    }
    role->lastBeHitRole = {};
    role->StartLeafing();
}

void LitAnimalHandler::OnTouchOtherRole(const engine::Collision& contact, Role* other) {
    BaseRoleHandler::OnTouchOtherRole(contact, other);
    const RoleAI* ai = role->rAI.get();
    if (!other || !other->controlledByPlayer || !ai || ai->aiAction != RoleAIAction::Attack ||
        !other->CanBeHit(role)) {
        return;
    }
    const glm::vec3 point = contact.contacts.empty() ? role->RootPosition() : contact.contacts[0].point;
    const AttackInfo info = PeckInfo(other, point);
    other->OnBeHit(info, true);
    role->OnHitTarget(info);
}

AttackInfo LitAnimalHandler::PeckInfo(Role* victim, const glm::vec3& point) const {
    AttackInfo info;
    info.attacker = role;
    info.victim = victim;
    info.hitYOffset = kPeckYOffset;
    info.hitObjType = HitObjType::Weapon;
    info.hitPoint = point;
    info.hitForce = kPeckForce;
    info.hitTime = kPeckTime;
    info.hitForceDecrease = kPeckForceDecrease;
    return info;
}

} // namespace Zor
