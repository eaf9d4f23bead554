/*
 * Flies a pooled projectile and settles what its contacts do. Init arms it and starts a life
 * countdown; from then on FixedUpdate pushes it until UpdateTrace finds a character to home on and
 * takes over its velocity. Contacts from its own trigger and from the collider relays meet in
 * OnHit, which hits characters, kicks balls and breaks scenery, then usually ends the flight
 * through ObstacleDestroy or OnBlocked. These lead to DestroySelf, as the countdown does. The
 * isInit and isDestroy flags gate the updates and contacts, so a returned bullet stays inert until
 * the next Init.
 */
#include "fighters/bullets/Bullet.h"

#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleShield.h"
#include "fighters/scenery/BoomHelper.h"
#include "fighters/weapons/CanBulletHitTarget.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/RoleWeaponData.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponBlockPoint.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

const glm::vec3 kUp{0, 1, 0};
// Seconds a stuck bullet's animation plays on before it freezes.
constexpr float kStickFreezeDelay = 0.08f;

// The Role is looked up on the topmost object of the collider's hierarchy, so any collider below a
// character, such as one on a limb, resolves to that character.
Role* RootRole(const engine::Collider* collider) {
    return collider ? collider->transform()->root()->gameObject()->GetComponent<Role>() : nullptr;
}

const WeaponsDatabase* Database() {
    return Main::Instance ? Main::Instance->weaponDB : nullptr;
}

// Gives -1 when there is no database or the kind has no layer entry, so that such a kind matches
// no collider.
int LayerOf(CanBulletHitTarget kind) {
    const WeaponsDatabase* db = Database();
    if (!db) {
        return -1;
    }
    const auto found = db->hitTargetLayersDic.find(kind);
    return found == db->hitTargetLayersDic.end() ? -1 : found->second;
}

// The owner's hit force with its buffs, the push every hit and kick of this bullet starts from.
float OwnerHitForce(const Role* owner) {
    // Without an owner or a weapon component the force is 0: hits still register, but carry no
    // push.
    const RoleWeapon* weapon = owner ? owner->rWeapon.get() : nullptr;
    return weapon ? weapon->GetWeaponUpdgradeData(EWeaponProperty::hitForce) * weapon->HitForceMulti() : 0;
}

// The blocking weapon of a character's holder against a hit from that direction.
bool HolderBlocks(Role* role, const glm::vec3& dir) {
    // CanBlock needs somewhere to report the blocking weapon's data; only its yes or no matters
    // here.
    RoleWeapon* weapon = role ? role->rWeapon.get() : nullptr;
    RoleWeaponData* blocking = nullptr;
    return weapon && weapon->CanBlock(dir, blocking);
}

} // namespace

Bullet::Bullet() {
    // The callback holds this object's address and is reused for every flight. Reserving room for
    // the most characters one search can count keeps the map from rehashing during a blast.
    DestroySelfAction = Framework::CountdownCallback::Bind<&Bullet::DestroySelf>(this);
    tempFindTargetHitRolesCount.reserve(kRoleBuffer);
}

void Bullet::Fields(engine::FieldVisitor& visitor) {
    visitor("anim", anim);
    visitor("collisionHolder", collisionHolder);
}

void Bullet::OnDestroy() {
    // The relays and the countdown hold callbacks to this object, so both are detached before it
    // goes away; otherwise a later contact or timeout would call into a destroyed bullet.
    StopAllCoroutines();
    SubscribeHolders(false);
    CancelLifeCountdown();
}

void Bullet::Update() {
    if (isInit && !isDestroy) {
        UpdateTrace();
    }
}

void Bullet::FixedUpdate() {
    if (!isInit || isDestroy || traceTarget || !sdBullet) {
        // While homing, both the push and the bullet's own gravity stop, since UpdateTrace sets
        // the velocity outright.
        return;
    }
    // The force fades by a factor on every physics step, including the first: a start of 100 with
    // a factor of 0.9 pushes with 90, then 81. The clamp keeps it from growing or changing sign; 1
    // means no fading and 0 no push at all.
    curForce *= std::clamp(sdBullet->forwardDecreaseSpeed, 0.0f, 1.0f);
    if (engine::Rigidbody* body = rigid.get()) {
        body->AddForce(moveTargetForward * curForce - kUp * sdBullet->gravityForce);
    }
}

void Bullet::OnTriggerEnter(engine::Collider* other) {
    OnHit(other);
}

void Bullet::Init(const std::string& weaponID, Role* origin, const glm::vec3& forward, bool) {
    _initPos = transform()->position();
    if (engine::Animator* animator = anim.get()) {
        animator->speed = 1;
    }
    isDestroy = false;
    originRole = origin;
    isInit = true;
    const WeaponsDatabase* db = Database();
    // An unknown weapon id leaves both records null. The bullet is still armed, but gets no push
    // and no countdown, and its first contact destroys it.
    weaponData = db ? db->GetWeaponData(weaponID) : nullptr;
    sdBullet = weaponData ? weaponData->sdBullet : nullptr;
    curForce = sdBullet ? sdBullet->initialForwardForce : 0;
    const float height = sdBullet ? sdBullet->initialHeight : 0;
    originForward = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(forward) + kUp * height);
    moveTargetForward = originForward;
    // A target left from the previous flight would keep FixedUpdate from pushing the new one.
    traceTarget = nullptr;
    // A pooled bullet keeps nothing of the layer its last flight ended on.
    hitLayer = -1;
    transform()->LookAt(transform()->position() + originForward);
    // The previous countdown must be removed before its id is overwritten below, or it would run
    // out in the middle of this flight and end it early.
    CancelLifeCountdown();
    const Main* main = Main::Instance.get();
    if (main && main->countdownHelper && sdBullet) {
        destroySelfCountdownIdx = main->countdownHelper->Regist(sdBullet->destroyTime, DestroySelfAction);
    }
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.get()) {
        // Homing switches the body's gravity off; every flight starts with the template's own setting.
        if (!gravityRecorded) {
            templateUseGravity = body->useGravity();
            gravityRecorded = true;
        }
        body->SetUseGravity(templateUseGravity);
        // A bullet that stuck to a wall was left kinematic; it has to become dynamic again before
        // forces can move it.
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec3(0));
    }
    SubscribeHolders(true);
}

void Bullet::UpdateTrace() {
    engine::Rigidbody* body = rigid.get();
    // The search repeats every frame until it finds someone. Once a target is held it is kept,
    // even if another character comes closer.
    if (!traceTarget && sdBullet && sdBullet->canTrace && Database()) {
        const glm::vec3 here = transform()->position();
        const int n = engine::Physics::OverlapSphereNonAlloc(here, sdBullet->traceRange, traceOverlap,
                                                             Database()->roleMask);
        // The sphere finds colliders, but the distance is measured to the character's root, so a
        // character whose arm is in range and whose root is not gets dropped. On equal distances
        // the later candidate wins.
        float best = sdBullet->traceRange;
        Role* found = nullptr;
        for (int i = 0; i < n; ++i) {
            Role* role = RootRole(traceOverlap[static_cast<size_t>(i)]);
            if (!role || !role->CanBeTraced(originRole.get())) {
                continue;
            }
            const float distance = glm::distance(role->RootPosition(), here);
            if (distance <= best) {
                best = distance;
                found = role;
            }
        }
        if (found) {
            traceTarget = found;
            if (body) {
                body->SetUseGravity(false);
                // Homing starts from the speed the bullet already has, so the switch causes no
                // jump.
                traceSpeed = glm::length(body->velocity());
            }
        }
    }
    if (!body) {
        return;
    }
    if (Role* target = traceTarget.get()) {
        const float dt = engine::Time::deltaTime();
        const glm::vec3 aim = Framework::MathUtil::Normalize(
            Framework::MathUtil::ClearY(target->RootPosition()) - transform()->position());
        // The blend weights grow with frame time and are capped at 1, so a long frame cannot
        // overshoot. With traceSpeedInterpol 5 and a frame of 0.02 s the weight is 0.1, which
        // takes a speed of 10 toward 20 to 11.
        const float dirT = std::clamp(sdBullet->traceDirInterpol * dt, 0.0f, 1.0f);
        const float speedT = std::clamp(sdBullet->traceSpeedInterpol * dt, 0.0f, 1.0f);
        moveTargetForward = Framework::MathUtil::Normalize(glm::mix(moveTargetForward, aim, dirT));
        traceSpeed = glm::mix(traceSpeed, sdBullet->traceSpeed, speedT);
        body->SetVelocity(moveTargetForward * traceSpeed);
    }
    const glm::vec3 velocity = body->velocity();
    // A resting bullet has no direction to face, so it keeps its last rotation.
    if (glm::length(velocity) > 0) {
        transform()->LookAt(transform()->position() + velocity);
    }
}

void Bullet::OnHit(engine::Collider* other) {
    if (!isInit || isDestroy || !other) {
        return;
    }
    Role* owner = originRole.get();
    // Damage and force are worked out from the owner and the table rows, so without a living owner
    // or those rows the bullet goes without effects or hits.
    if (!owner || owner->IsDead || !weaponData || !sdBullet) {
        DestroySelf({});
        return;
    }
    const int layer = other->gameObject()->layer();
    Role* r = RootRole(other);
    // A raised shield stops every bullet; it records no hit.
    Role* shielded = r && r != owner && r->inDefense ? r : nullptr;
    if (!shielded && other->gameObject()->CompareTag("Shield")) {
        const RoleShield* shield = other->gameObject()->GetComponent<RoleShield>();
        Role* bearer = shield ? shield->role() : nullptr;
        shielded = bearer != owner ? bearer : nullptr;
    }
    if (shielded) {
        TryBoomWall(other);
        TryHitBalls(other);
        ObstacleDestroy();
        shielded->PlayShieldHitEft();
        return;
    }
    // The contact may be a character or a weapon's block point; the latter leads to whoever holds
    // that weapon. Exploding bullets skip this test and go on to the targets.
    Role* blocker = r;
    if (!blocker) {
        const WeaponBlockPoint* point = other->gameObject()->GetComponent<WeaponBlockPoint>();
        const Weapon* weapon = point ? point->weapon.get() : nullptr;
        blocker = weapon ? weapon->pickedRole.get() : nullptr;
    }
    if (blocker && !BlockBoom() && HolderBlocks(blocker, originForward)) {
        OnBlocked(nullptr, blocker, nullptr);
        // OnBlocked has already handed the bullet back, but DestroySelf leaves sdBullet set, so
        // the row can still be passed on.
        blocker->rWeapon->BlockBullet(sdBullet);
        return;
    }
    // The first target kind that matches the layer and yields a character settles the contact. If
    // none does, for instance when a blast reaches only its owner, the contact falls through to
    // the ball and wall cases.
    for (const int kindValue : sdBullet->targetsList) {
        const auto kind = static_cast<CanBulletHitTarget>(kindValue);
        if (LayerOf(kind) != layer || (kind == CanBulletHitTarget::Role && r == owner)) {
            continue;
        }
        const int n = TryFindHitRoles(other, victims);
        if (n == 0) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            Role* victim = victims[static_cast<size_t>(i)];
            if (!victim->CanBeHit(owner)) {
                continue;
            }
            // This matters mainly for blasts, which skipped the earlier block test: a block spares
            // this victim alone, and the others are still hit.
            if (HolderBlocks(victim, originForward)) {
                victim->rWeapon->BlockBullet(sdBullet);
                continue;
            }
            AttackInfo info;
            info.attacker = owner;
            info.victim = victim;
            info.damage = sdBullet->damage;
            info.hitYOffset = weaponData->sdWeapon ? weaponData->sdWeapon->hitYOffset : 0;
            info.hitObjType = HitObjType::Bullet;
            info.bulletHitType = static_cast<BulletHitType>(sdBullet->hitType);
            info.hitPoint = transform()->position();
            info.hitDir = originForward;
            info.hitForce = OwnerHitForce(owner);
            info.hitTime =
                owner->rWeapon ? owner->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitTime) : 0;
            info.hitForceDecrease = weaponData->sdWeapon ? weaponData->sdWeapon->hitImpulse : 0;
            HitTargetRole(info);
        }
        // Set before ObstacleDestroy, which reads it to decide on the effects. The bullet ends
        // here even if every victim was immune or blocked.
        hitLayer = layer;
        TryBoomWall(other);
        TryHitBalls(other);
        ObstacleDestroy();
        return;
    }
    const WeaponsDatabase* db = Database();
    if (!db) {
        return;
    }
    if (layer == db->ballLayer) {
        hitLayer = layer;
        TryHitBalls(other);
        TryBoomWall(other);
        ObstacleDestroy();
    } else if (layer == db->wallLayer || layer == db->groundLayer) {
        hitLayer = layer;
        TryBoomWall(other);
        TryHitBalls(other);
        // A bullet with an animation sticks where it lands until its life ends.
        if (anim) {
            // Stopped and made kinematic, the body no longer answers to forces. The bullet is not
            // handed back here, so its life countdown is left to do that.
            if (engine::Rigidbody* body = rigid.get()) {
                body->SetVelocity(glm::vec3(0));
                body->SetIsKinematic(true);
            }
            StartCoroutine(StopAnim());
        } else {
            ObstacleDestroy();
        }
    }
}

int Bullet::TryFindHitRoles(engine::Collider* collider, std::array<Role*, kRoleBuffer>& result) {
    const WeaponsDatabase* db = Database();
    if (!db) {
        return 0;
    }
    const auto type = static_cast<BulletHitType>(sdBullet->hitType);
    if (type == BulletHitType::Boom) {
        // One character can be found through several colliders. The map lets each through once, so
        // a character caught by three colliders takes the damage a single time; the owner is left
        // out altogether.
        tempFindTargetHitRolesCount.clear();
        const int n = engine::Physics::OverlapSphereNonAlloc(transform()->position(), sdBullet->radius,
                                                             findHitBoomColliders, db->roleMask);
        int count = 0;
        for (int i = 0; i < n && count < kRoleBuffer; ++i) {
            engine::Collider* found = findHitBoomColliders[static_cast<size_t>(i)];
            Role* role = found->gameObject()->layer() == db->roleLayer ? RootRole(found) : nullptr;
            if (!role || role == originRole.get() || tempFindTargetHitRolesCount.contains(role)) {
                continue;
            }
            tempFindTargetHitRolesCount.emplace(role, role);
            result[static_cast<size_t>(count++)] = role;
        }
        return count;
    }
    // A single-hit bullet reaches only the character it touched, and only through a collider on
    // the role layer.
    if (type == BulletHitType::Single && collider->gameObject()->layer() == db->roleLayer) {
        if (Role* role = RootRole(collider)) {
            result[0] = role;
            return 1;
        }
    }
    return 0;
}

int Bullet::FindRadiusBalls(engine::Collider* collider,
                            std::array<engine::Collider*, kColliderBuffer>& result) {
    // sdBullet is used without a check below, so callers must have tested it, as OnHit does.
    const WeaponsDatabase* db = Database();
    if (!db) {
        return 0;
    }
    const auto type = static_cast<BulletHitType>(sdBullet->hitType);
    if (type == BulletHitType::Boom) {
        return engine::Physics::OverlapSphereNonAlloc(transform()->position(), sdBullet->radius, result,
                                                      db->ballMask);
    }
    if (type == BulletHitType::Single && collider->gameObject()->layer() == db->ballLayer) {
        result[0] = collider;
        return 1;
    }
    return 0;
}

void Bullet::TryHitBalls(engine::Collider* collider) {
    const int n = FindRadiusBalls(collider, allInRadiusBalls);
    const bool boom = BlockBoom();
    const float yOffset = weaponData && weaponData->sdWeapon ? weaponData->sdWeapon->hitYOffset : 0;
    // Without a BallHitForceMulti constant the factor is 0 and balls get no push.
    const float force =
        OwnerHitForce(originRole.get()) * StaticData::SDConstant::GetFloat("BallHitForceMulti").value_or(0);
    for (int i = 0; i < n; ++i) {
        engine::Collider* ball = allInRadiusBalls[static_cast<size_t>(i)];
        engine::Rigidbody* body = ball->attachedRigidbody();
        if (!body) {
            continue;
        }
        // A blast drives each ball away from its centre, a direct hit along the bullet's
        // direction. The lift is added to the unit direction before normalizing again: (1, 0, 0)
        // with an offset of 0.75 becomes (1, 0.75, 0) and then (0.8, 0.6, 0), so the offset
        // changes the angle but not the strength.
        const glm::vec3 away = boom ? ball->transform()->position() - transform()->position() : originForward;
        const glm::vec3 dir = Framework::MathUtil::Normalize(
            Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(away)) + kUp * yOffset);
        body->AddForce(dir * force, engine::ForceMode::Impulse);
    }
}

void Bullet::TryBoomWall(engine::Collider* collider) {
    BoomHelper::TryBoomWall(WeaponAtkType::Bullet, weaponData, collider, transform()->position());
}

void Bullet::HitTargetRole(AttackInfo& info) {
    // The victim reacts before the attacker is told, and both calls receive the same record.
    if (sdBullet) {
        info.bulletId = sdBullet->id;
        info.startPos = _initPos;
    }
    if (Role* victim = info.victim.get()) {
        victim->OnBeHit(info, true);
    }
    if (Role* attacker = info.attacker.get()) {
        attacker->OnHitTarget(info);
    }
}

void Bullet::ObstacleDestroy() {
    // The Flashlight bullet shows its effects and sound only when it ended on the role layer.
    // After a shield contact hitLayer is still -1, so it vanishes silently there as well.
    const WeaponsDatabase* db = Database();
    const bool flashlightOffRole =
        sdBullet && sdBullet->id == "Flashlight" && (!db || hitLayer != db->roleLayer);
    if (sdBullet && !flashlightOffRole) {
        ShowEfts(sdBullet->hitEftsList);
        if (!sdBullet->hitAudioClip.empty()) {
            destroyEftStr.assign(Const::AUDIO_PATH).append(sdBullet->hitAudioClip);
            const auto range =
                static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
            Framework::AudioMgr::PlayAudioSync(destroyEftStr,
                                               Framework::AudioParams(transform()->position(), range));
        }
    }
    DestroySelf({});
}

void Bullet::OnBlocked(const WeaponData*, Role*, Weapon*) {
    if (sdBullet) {
        ShowEfts(sdBullet->blockEftsList);
    }
    DestroySelf({});
}

engine::Task Bullet::StopAnim() {
    co_await engine::WaitForSeconds(kStickFreezeDelay);
    // The bullet may have been handed back during the wait, so the flag is checked again before
    // freezing.
    if (engine::Animator* animator = anim.get(); animator && !isDestroy) {
        animator->speed = 0;
    }
}

void Bullet::ShowEfts(const std::vector<std::string>& names) {
    PoolMgrCollection* pools = Main::Instance ? Main::Instance->poolMgrCollection : nullptr;
    if (!pools) {
        return;
    }
    for (const std::string& name : names) {
        destroyEftStr.assign(Const::EFT_PATH).append(name);
        pools->GenerateEft(destroyEftStr, transform()->position(), true, 1);
    }
}

void Bullet::DestroySelf(const std::any&) {
    // Only a bullet with a table row, a pool entry and a reachable pool collection can be
    // returned, since the pool is addressed by the row's id; otherwise its object is destroyed.
    // The same call serves contacts and the countdown.
    PoolMgrCollection* pools = Main::Instance ? Main::Instance->poolMgrCollection : nullptr;
    if (sdBullet && poolObj && pools) {
        pools->DespawnBullet(sdBullet->id, poolObj);
    } else {
        engine::Destroy(gameObject());
    }
    CancelLifeCountdown();
    isDestroy = true;
    isInit = false;
    SubscribeHolders(false);
}

bool Bullet::BlockBoom() const {
    return sdBullet && static_cast<BulletHitType>(sdBullet->hitType) == BulletHitType::Boom;
}

void Bullet::OnRebound(Role* blockRole, Weapon* blockWeapon) {
    originRole = blockRole;
    if (blockWeapon) {
        originForward = Framework::MathUtil::Normalize(blockWeapon->GetBlockReflectDir(originForward));
    }
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetVelocity(glm::vec3(0));
    }
}

void Bullet::SubscribeHolders(bool subscribe) {
    for (const engine::Ref<ItemCollisionHolder>& ref : collisionHolder) {
        if (ItemCollisionHolder* holder = ref.get()) {
            // Assigning replaces the relay's callback, so arming repeatedly never stacks calls. It
            // also means a relay serves one listener at a time.
            holder->TriggerEnterAction =
                subscribe ? Framework::Callback<engine::Collider*>::Bind<&Bullet::OnHit>(this)
                          : Framework::Callback<engine::Collider*>{};
        }
    }
}

void Bullet::CancelLifeCountdown() {
    const Main* main = Main::Instance.get();
    // The id goes back to -1 even when the main object is already gone, so repeated calls do
    // nothing more and no stale id is removed later.
    if (destroySelfCountdownIdx != -1 && main && main->countdownHelper) {
        main->countdownHelper->Remove(destroySelfCountdownIdx);
    }
    destroySelfCountdownIdx = -1;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Bullet)
