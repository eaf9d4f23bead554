/*
 * Reacts to characters inside a limb's trigger: a free limb is offered for pick-up, a held one may
 * strike. pickedRole decides between the two on each trigger call. A strike looks up the limb's
 * data, then its weapon, fills an AttackInfo and hands it to both characters.
 */
#include "fighters/bodyparts/BodyPart.h"

#include "data/static/SDWeapon.h"
#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Const.h"
#include "game/Main.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace Zor {

BodyPart::BodyPart() {
    type = ItemType::BodyPart;
}

void BodyPart::OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) {
    BaseItem::OnPickedUpSuccess(role, connectedPart);
    // The root is switched off, not just this object, so all parts of the item disappear together.
    transform()->root()->gameObject()->SetActive(false);
}

void BodyPart::OnTriggerStay(engine::Collider* other) {
    // The layer test comes first, so other colliders are dropped before a role is looked up.
    if (!other || other->gameObject()->layer() != engine::LayerMask::NameToLayer(Const::RoleLayerMask)) {
        return;
    }
    Role* role = Weapon::RoleOf(other);
    if (!role) {
        return;
    }
    if (Role* holder = pickedRole.get()) {
        TryHitRole(holder, role);
    } else {
        TryPickedUp(role);
    }
}

void BodyPart::TryHitRole(Role* holder, Role* victim) {
    const RoleWeapon* holderWeapon = holder->rWeapon.get();
    // The holder cannot hit itself, and the limb strikes only while the holder's own weapon is in
    // an attack.
    if (victim == holder || !holderWeapon || !holderWeapon->IsInAtk()) {
        return;
    }
    const BodyPartDatabase* parts = BodyPartDatabase::OfMain();
    const BodyPartData* data = parts ? parts->GetData(itemID) : nullptr;
    const Main* main = Main::Instance.get();
    const WeaponsDatabase* weapons = main ? main->weaponDB : nullptr;
    // Ends up null when a database or the limb's data is missing, or when canAtk is off, so one
    // test below covers these cases.
    const WeaponData* weapon = data && data->canAtk && weapons ? weapons->GetWeaponData(data->weaponID) : nullptr;
    // The trigger is felt every physics step; only a victim free to take a hit takes this one.
    if (!weapon || !weapon->CanSelfAtk() || !victim->CanBeHit(holder)) {
        return;
    }
    const StaticData::SDWeapon& row = *weapon->sdWeapon;
    AttackInfo info;
    info.attacker = holder;
    info.victim = victim;
    info.damage = row.damage;
    info.hitYOffset = row.hitYOffset;
    const engine::Transform* holderRoot = holder->rCurPosRoot ? holder->rCurPosRoot.get() : holder->transform();
    // The hit is placed at the holder's position, not at the point of contact.
    info.hitPoint = holderRoot->position();
    // Force and time come from the weapon the holder is using, while damage, height offset and
    // force decrease come from the limb's weapon row.
    info.hitForce = holderWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitForce);
    info.hitTime = holderWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitTime);
    info.hitForceDecrease = row.hitImpulse;
    HitTargetRole(info);
}

void BodyPart::HitTargetRole(const AttackInfo& info) {
    // The victim takes the hit before the attacker hears of it. Either reference may be empty, and
    // the other side is still told.
    if (Role* victim = info.victim.get()) {
        victim->OnBeHit(info, true);
    }
    if (Role* attacker = info.attacker.get()) {
        attacker->OnHitTarget(info);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BodyPart)
