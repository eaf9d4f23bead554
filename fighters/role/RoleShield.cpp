/*
 * Switches a shield's three effects by elapsed game time and turns trigger contacts into shoves
 * between two characters. Enabling the object starts the life clock, while Init supplies the owner
 * and the life that clock is measured against. Update compares the stored start times with the
 * present to end the struck effect and bring on the last-part one.
 */
#include "fighters/role/RoleShield.h"

#include "fighters/role/Role.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

} // namespace

void RoleShield::Fields(engine::FieldVisitor& visitor) {
    visitor("continueShieldEft", continueShieldEft);
    visitor("hitShieldEft", hitShieldEft);
    visitor("hideShieldEft", hideShieldEft);
    visitor("eftHitTime", eftHitTime);
    visitor("eftHideTimeRatio", eftHideTimeRatio);
}

void RoleShield::Init(Role* owner, float totalTime) {
    role_ = owner;
    eftTotalTime = totalTime;
    SetEftActive(continueShieldEft, true);
    SetEftActive(hitShieldEft, false);
    SetEftActive(hideShieldEft, false);
}

void RoleShield::PlayShieldHitEft() {
    // A strike while the effect still shows leaves hitStartTime alone, so repeated strikes do not
    // prolong it.
    if (IsEftActive(hitShieldEft)) {
        return;
    }
    hitStartTime = Now();
    SetEftActive(hitShieldEft, true);
}

void RoleShield::OnEnable() {
    SetEftActive(continueShieldEft, true);
    openShieldTime = Now();
}

void RoleShield::OnDisable() {
    SetEftActive(continueShieldEft, false);
    SetEftActive(hitShieldEft, false);
    SetEftActive(hideShieldEft, false);
}

void RoleShield::Update() {
    const float now = Now();
    if (IsEftActive(hitShieldEft) && now - hitStartTime > eftHitTime) {
        SetEftActive(hitShieldEft, false);
    }
    // With the default ratio of 0.6 and a life of 5 seconds, the switch comes once more than 3
    // seconds have passed since enabling.
    if (now - openShieldTime > eftTotalTime * eftHideTimeRatio) {
        SetEftActive(hideShieldEft, true);
        SetEftActive(continueShieldEft, false);
    }
}

void RoleShield::OnTriggerEnter(engine::Collider* other) {
    Role* owner = role_.get();
    if (!owner || !other) {
        return;
    }
    // The collider may sit on a part deep below the character, so the Role is looked up on the
    // hierarchy's root.
    engine::GameObject* root = other->gameObject()->transform()->root()->gameObject();
    Role* target = root->GetComponent<Role>();
    // The owner's own bones sit inside its bubble; shoving them would lift the owner and pay it energy.
    if (!target || target == owner) {
        return;
    }
    if (target->CanBeHit(owner)) {
        owner->DefenseHitRole(target);
    }
    // When the one entering is defending too, the shove can also go the other way.
    if (target->inDefense && owner->CanBeHit(target)) {
        target->DefenseHitRole(owner);
    }
}

void RoleShield::SetEftActive(const engine::Ref<engine::GameObject>& eft, bool active) {
    if (eft) {
        eft->SetActive(active);
    }
}

bool RoleShield::IsEftActive(const engine::Ref<engine::GameObject>& eft) {
    return eft && eft->activeSelf();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleShield)
