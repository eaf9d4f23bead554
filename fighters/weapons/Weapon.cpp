/*
 * Carries one weapon through lying on the ground, being held and being dropped. A touch by a
 * character starts a timed wait, PickUp finishes it, and OnPickedUpSuccess ties the weapon to the
 * hand. From then on touches become melee hits or pinned characters, and OnAtkPointEnd fires
 * volleys through GunShoot and GenerateBullet. The holder's RoleWeapon supplies the upgraded
 * values and switches the super-skill modes. OnDroped reverses what holding changed, and OnDestroy
 * releases countdowns, pinned characters and the aim line. The hit, shot and drop steps share
 * weaponData, the rows found by itemID.
 */
#include "fighters/weapons/Weapon.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/ragdoll/PhysicsFixedJoint.h"
#include "fighters/role/Role.h"
#include "fighters/scenery/BoomHelper.h"
#include "fighters/weapons/ETriggerType.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/LineEftHolder.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponAtkType.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponDropedData.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponRotation.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/MathUtil.h"
#include "game/Const.h"
#include "game/GameType.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kSkillEffectName = "Eff_Skill";
// How far behind the muzzle the muzzle effect's ray starts, so a wall right at the muzzle is found.
constexpr float kLineEftBackOffset = 7;
// The shortest the muzzle effect shrinks to, as a share of its creation length.
constexpr float kLineEftMinRatio = 0.02f;
// Share of the remaining scale difference closed each frame.
constexpr float kScaleLerp = 0.6f;

const WeaponsDatabase* Database() {
    const Main* main = Main::Instance.get();
    return main ? main->weaponDB : nullptr;
}

// Angle in degrees between two directions; 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // Guards the division below against a zero-length direction.
    if (lengths < 1e-15f) {
        return 0;
    }
    // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN, so it is clamped
    // first.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

// Walks the whole tree and goes on below a match, so several objects of the same name are all
// switched on.
void ActivateNamed(engine::Transform* parent, const char* name) {
    for (engine::Transform* child : parent->children()) {
        if (child->gameObject()->name == name) {
            child->gameObject()->SetActive(true);
        }
        ActivateNamed(child, name);
    }
}

} // namespace

Weapon::Weapon() = default;

Weapon::~Weapon() = default;

// The strings are the keys under which the visitor meets each member, so they have to match the
// template's data.
void Weapon::Fields(engine::FieldVisitor& visitor) {
    BaseItem::Fields(visitor);
    visitor("bulletInitPos", bulletInitPos);
    visitor("absorpedPoses", absorpedPoses);
    visitor("blockDir", blockDir);
    visitor("rigid", rigid);
    visitor("joint", joint);
    visitor("atkAnim", atkAnim);
    visitor("enabledPart", enabledPart);
    visitor("lineEftHolder", lineEftHolder);
    visitor("lineEndPoint", lineEndPoint);
    visitor("noneConnectedObj", noneConnectedObj);
    visitor("connectedChterJoints", connectedChterJoints);
}

void Weapon::Awake() {
    // A lambda is used because GenerateBullet has two overloads, and the countdown needs the one
    // taking std::any.
    GenerateBulletAction =
        Framework::CountdownCallback(this, [this](const std::any& obj) { GenerateBullet(obj); });
    PickUpAction = Framework::Bind<&Weapon::PickUp>(this);
    type = ItemType::Weapon;
    const WeaponsDatabase* db = Database();
    wMatHandler =
        std::make_unique<WeaponMatHandler>(gameObject(), db ? db->rimColor : engine::Color::Black());

    std::vector<PhysicsFixedJoint*> fixedJoints;
    gameObject()->GetComponentsInChildren(fixedJoints, true);
    pFixedJoints.assign(fixedJoints.begin(), fixedJoints.end());
    BaseItem::Awake();

    wRotation = gameObject()->GetComponent<WeaponRotation>();
    // An animator set on the template wins; otherwise one on the weapon's own object is used, and
    // a weapon may have none.
    if (!atkAnim) {
        atkAnim = gameObject()->GetComponent<engine::Animator>();
    }
    if (engine::Animator* anim = atkAnim.get()) {
        // The unbuffed speed that UpdateAtkSpeed multiplies from.
        initAtkSpeed = anim->speed;
        atkAnimHash = engine::Animator::StringToHash("Attack");
        normalAnimHash = engine::Animator::StringToHash("Normal");
    }
    if (engine::Rigidbody* body = rigid.get()) {
        // Physics does not move the weapon until OnPickedUpSuccess joins it to a hand.
        body->SetIsKinematic(true);
    }
    if (!bulletInitPos) {
        if (engine::GameObject* muzzle = gameObject()->FindInChildren(Const::bulletInitPosName)) {
            bulletInitPos = muzzle->transform();
        }
    }
    // initScale is the ground size that OnDroped returns to; targetScale is what Update moves
    // towards.
    initScale = targetScale = transform()->localScale();
    if (engine::Transform* muzzle = bulletInitPos.get()) {
        bulletInitPosInitScale = muzzle->localScale();
        if (engine::GameObject* end = lineEndPoint.get()) {
            // Measured here, while the effect still has its creation size; UpdateLineEft later
            // shrinks the muzzle against this length. Height is left out of the distance.
            lineEftInitLength = glm::distance(Framework::MathUtil::ClearY(end->transform()->position()),
                                              Framework::MathUtil::ClearY(muzzle->position()));
        }
    }
}

void Weapon::Start() {
    if (const WeaponData* data = GetWeaponData()) {
        dropSpeedRate = data->sdWeapon->dropSpeedRate;
        dropInitYOffset = data->sdWeapon->dropYoffset;
    }
    if (WeaponArchives::CheckWeaponHasSuperSkill(itemID)) {
        UnlockSuperSkill();
    }
}

void Weapon::Update() {
    if (drawLine) {
        DrawShootLine();
    }
    engine::Transform* self = transform();
    // With a target of 2, a scale of 1 goes to 1.6, then 1.84, then 1.936, so size changes ease
    // out instead of jumping.
    self->SetLocalScale(glm::mix(self->localScale(), targetScale, kScaleLerp));
}

void Weapon::FixedUpdate() {
    BaseItem::FixedUpdate();
}

void Weapon::OnDisable() {
    // A disabled weapon must not be handed to the character still waiting for it.
    StopPick();
}

void Weapon::OnDestroy() {
    // Nothing else gives the held their weight and their own legs back once the weapon is gone.
    EndSorption();
    BaseItem::OnDestroy();
    // Ends a pending pick-up wait and a running volley, both of which would call back into this
    // weapon.
    Main::RemoveCountdown(rolePickCDIdx);
    Main::RemoveCountdown(generBulletCDIdx);
    DestroyShootLine();
    // A held weapon lends its muzzle to the holder's bone; it is still the weapon's part and goes with
    // it, else every weapon a kept fighter ever held leaves one behind on it.
    if (engine::Transform* muzzle = bulletInitPos.get(); muzzle && !muzzle->IsChildOf(transform())) {
        engine::Destroy(muzzle->gameObject());
    }
}

// Finds the weapon's rows by itemID at first use and keeps the pointer into the database. A failed
// lookup is not remembered, so later calls try again. Callers must handle null.
const WeaponData* Weapon::GetWeaponData() {
    if (!weaponData) {
        if (const WeaponsDatabase* db = Database()) {
            const auto found = db->weaponsDic.find(itemID);
            weaponData = found == db->weaponsDic.end() ? nullptr : &found->second;
        }
    }
    return weaponData;
}

// Decides whether the weapon can shoot and shows an aim line, at pick-up and again when the game
// starts. Outside a normal fight only the line is switched off and canShoot keeps its value.
void Weapon::OnPickOrGameStart() {
    const WeaponData* data = GetWeaponData();
    isLastLineCastRole = false;
    if (Main::CurGameType() != GameType::NormalFight) {
        drawLine = false;
        return;
    }
    canShoot = data && data->sdWeapon->atkType != static_cast<int>(WeaponAtkType::Self);
    // Either a line prefab named in the row or a line effect already on the weapon is enough.
    drawLine = data && (!data->sdWeapon->shootlinePrefab.empty() || lineEftHolder);
}

// Freezes the weapon for the phases in which the ragdoll must not swing it: the fixed joints lock,
// the joint lets go of the hand and the body turns kinematic. OnEndLeafing reverses this.
void Weapon::LockToHolder() {
    for (const engine::Ref<PhysicsFixedJoint>& fixed : pFixedJoints) {
        if (fixed) {
            fixed->SetLock(true);
        }
    }
    if (engine::Rigidbody* body = rigid.get()) {
        if (joint) {
            joint->SetConnectedBody(nullptr);
        }
        body->SetIsKinematic(true);
    }
}

void Weapon::OnGameStart() {
    OnPickOrGameStart();
    LockToHolder();
}

void Weapon::OnStartMatching() {
    LockToHolder();
}

void Weapon::OnEndLeafing() {
    for (const engine::Ref<PhysicsFixedJoint>& fixed : pFixedJoints) {
        if (fixed) {
            fixed->SetLock(false);
        }
    }
    if (engine::Rigidbody* body = rigid.get()) {
        // The joint lost its own link in LockToHolder, so the hand body remembered at pick-up is
        // used to reconnect it.
        if (joint && pickedJointRigid) {
            joint->SetConnectedBody(pickedJointRigid.get());
        }
        body->SetIsKinematic(false);
    }
}

// Turns a ground weapon into a held one. Speed buffs from an earlier holder are cleared first, and
// the base class does its part before the joint and scale are set here.
void Weapon::OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) {
    const WeaponData* data = GetWeaponData();
    ClearAtkSpeedBuff();
    BaseItem::OnPickedUpSuccess(role, connectedPart);
    // A weapon in a hand has nobody waiting for it any more, whoever handed it over.
    StopPick();
    if (wRotation) {
        wRotation->SetEnabled(false);
    }
    // The joint is connected only when both the weapon and the hand part have bodies; otherwise
    // the weapon stays as the base class left it.
    if (rigid && joint && connectedPart && connectedPart->rigid) {
        rigid->SetIsKinematic(false);
        joint->SetConnectedBody(connectedPart->rigid);
        pickedJointRigid = connectedPart->rigid;
    }
    // Read after the base call, so it is the size the weapon has in the hand, and Update holds it
    // there.
    handScale = targetScale = transform()->localScale();
    // Set here as well because OnPickOrGameStart leaves canShoot untouched outside a normal fight.
    canShoot = data && data->sdWeapon->atkType != static_cast<int>(WeaponAtkType::Self);
    OnPickOrGameStart();
    AbsorpedRoleAtk = role && role->rType == RoleType::MainPlayer;
    AbsorpingAngle = AbsorpedRoleAtk ? 0.0f : 90.0f;
}

// Records where the muzzle belongs on the weapon. It must run before the muzzle is moved to the
// holder's bone, or ResetBulletInitPos would put it back on that bone.
void Weapon::SetBulletInitPosData() {
    if (engine::Transform* muzzle = bulletInitPos.get()) {
        originBulletInitPosParent = muzzle->parent();
        originBullletInitPosPosition = muzzle->localPosition();
        originBulletInitPosRotation = muzzle->localRotation();
    }
}

void Weapon::ResetBulletInitPos() {
    engine::Transform* muzzle = bulletInitPos.get();
    engine::Transform* parent = originBulletInitPosParent.get();
    if (muzzle && parent) {
        // The parent comes first, since the recorded position and rotation are relative to it.
        muzzle->SetParent(parent, false);
        muzzle->SetLocalPositionAndRotation(originBullletInitPosPosition, originBulletInitPosRotation);
    }
}

// Looks at the top of the collider's hierarchy, so any body part leads to its character. Null
// means the collider does not belong to one.
Role* Weapon::RoleOf(engine::Collider* collider) {
    return collider ? collider->transform()->root()->gameObject()->GetComponent<Role>() : nullptr;
}

// Begins the timed pick-up for a character. True means somebody is waiting, which may be an
// earlier toucher rather than the one passed in.
bool Weapon::StartPick(Role* role) {
    if (pickedRole || !role) {
        return false;
    }
    // A character that may not take weapons neither waits nor keeps an eligible one from waiting.
    if (!role->CanPickUpWeapon()) {
        return false;
    }
    // A later toucher is ignored while another waits: the first one's ring and countdown stand.
    if (tryPickedRole) {
        return true;
    }
    tryPickedRole = role;
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        rolePickCDIdx = countdowns->Regist(kPickUpTime, PickUpAction);
    }
    // The progress ring belongs on the user's screen, so other characters wait without one.
    if (role->realControll && Main::Instance && Main::Instance->uiMgr) {
        Main::Instance->uiMgr->OpenUISync(Framework::CircleTipsUI, {ETriggerType::BattleWeapon, kPickUpTime});
    }
    return true;
}

// Ends the wait whether it finished, was broken off or never began. The waiting character is read
// before it is cleared, because the ring is closed only if that character was the user's.
void Weapon::StopPick() {
    Main::RemoveCountdown(rolePickCDIdx);
    Role* waiting = tryPickedRole.get();
    if (!waiting) {
        return;
    }
    if (waiting->realControll && Main::Instance && Main::Instance->uiMgr) {
        Main::Instance->uiMgr->CloseUI(Framework::CircleTipsUI);
    }
    tryPickedRole = {};
}

void Weapon::PickUp(const std::any&) {
    // The countdown has ended by itself; its id is no longer ours to remove.
    rolePickCDIdx = -1;
    // The wait may have outlasted the character's right to take weapons (it died or was sucked in).
    if (Role* waiting = tryPickedRole.get(); waiting && waiting->CanPickUpWeapon()) {
        TryPickedUp(waiting);
    }
    // Needed even when the weapon was not taken, to clear the waiting character and close its
    // ring.
    StopPick();
}

void Weapon::TriggerEnterAction(engine::Collider* collider) {
    BaseItem::TriggerEnterAction(collider);
    HandleCollision(collider);
}

void Weapon::TriggerLeaveAction(engine::Collider* collider) {
    BaseItem::TriggerLeaveAction(collider);
    // The wait ends only when the waiting character itself leaves; someone else walking past does
    // not disturb it.
    if (!pickedRole && tryPickedRole && collider && collider->gameObject()->CompareTag(kPlayerTag) &&
        RoleOf(collider) == tryPickedRole.get()) {
        StopPick();
    }
}

void Weapon::CollisionEnterAction(ItemCollisionHolder* holder, const engine::Collision& contact) {
    BaseItem::CollisionEnterAction(holder, contact);
    HandleCollision(contact.collider);
}

// Sorts a touch by what was met: a wall may be blown up, a ball is pushed, a player near a lying
// weapon starts the pick-up wait, and a character met by a held weapon is attacked or pinned.
void Weapon::HandleCollision(engine::Collider* collider) {
    const WeaponData* data = GetWeaponData();
    const WeaponsDatabase* db = Database();
    if (!data || !db || !collider) {
        return;
    }
    const StaticData::SDWeapon& row = *data->sdWeapon;
    const int layer = collider->gameObject()->layer();
    if (layer == db->wallLayer && row.canBoomWall) {
        BoomHelper::TryBoomWall(WeaponAtkType::Self, data, collider, transform()->position());
    }
    if (layer == db->ballLayer) {
        TryHitBall(collider);
        return;
    }
    Role* role = RoleOf(collider);
    if (!role) {
        return;
    }
    // While nobody holds the weapon a touch can only start the wait; it never hurts anyone.
    if (!pickedRole && collider->gameObject()->CompareTag(kPlayerTag)) {
        StartPick(role);
        return;
    }
    Role* holder = pickedRole.get();
    // Besides the attack rules, this guarantees that holder and holder->rWeapon are set, which the
    // code below relies on.
    if (!CanAtk(holder, role, data)) {
        return;
    }
    if (row.sorption) {
        // A character that cannot be pinned is left alone rather than listed: listed but unheld, it
        // would leave the weapon not full and be listed again on every touch.
        if (layer != db->roleLayer || holder->absorped || !CanPinRole(role)) {
            return;
        }
        // The two lists run side by side: the same index means the same character. StartSorption
        // gets the index of the entry just added, 0 for the first one.
        absorpedRoles.emplace_back(role);
        absorpedAPRHolders.emplace_back(RootPartOf(role));
        StartSorption(static_cast<int>(absorpedRoles.size()) - 1);
        return;
    }
    // Other colliders of the character do not count, so one blow is taken from its role layer
    // alone.
    if (layer != db->roleLayer) {
        return;
    }
    const RoleWeapon* holderWeapon = holder->rWeapon.get();
    AttackInfo info;
    info.attacker = holder;
    info.victim = role;
    // Damage comes straight from the row, while force and duration come from the holder's upgraded
    // values.
    info.damage = row.damage;
    info.hitYOffset = row.hitYOffset;
    info.hitObjType = HitObjType::Weapon;
    info.bulletHitType = BulletHitType::Null;
    info.hitPoint = transform()->position();
    // An upgraded force of 10 with a holder multiplier of 1.5 hits with 15.
    info.hitForce =
        holderWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitForce) * holderWeapon->HitForceMulti();
    info.hitTime = holderWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitTime);
    info.hitForceDecrease = row.hitImpulse;
    HitTarget(info);
    for (const std::string& name : row.hitEftsList) {
        GenerateEft(name, collider->transform()->position());
    }
    PlayAudio(row.hitAudioClip, MuzzlePosition());
}

// Rules for a touch to count as an attack: two different characters, a victim that is not
// defending, a weapon of the Self attack type, and room left for one more pinned character. The
// victim has the last word through CanBeHit.
bool Weapon::CanAtk(Role* origin, Role* victim, const WeaponData* data) const {
    if (!origin || !victim || origin == victim || !data || victim->inDefense) {
        return false;
    }
    if (data->sdWeapon->atkType != static_cast<int>(WeaponAtkType::Self)) {
        return false;
    }
    // A pinning weapon is idle while its holder is itself pinned, and it leaves alone a victim
    // that is busy pinning others.
    if (data->sdWeapon->sorption && (origin->absorped || victim->IsAbsorping())) {
        return false;
    }
    if (FullAbsorping() || !origin->rWeapon) {
        return false;
    }
    return victim->CanBeHit(origin);
}

// The victim takes the hit before the attacker is told, so the attacker's reaction sees the
// outcome. Either may be gone, and the other is still notified.
void Weapon::HitTarget(const AttackInfo& info) {
    if (Role* victim = info.victim.get()) {
        victim->OnBeHit(info, true);
    }
    if (Role* attacker = info.attacker.get()) {
        attacker->OnHitTarget(info);
    }
}

void Weapon::TryHitTarget(const AttackInfo& info) {
    HitTarget(info);
}

// The block is carried out by the RoleWeapon of the character passed in, which is told who holds
// this weapon.
void Weapon::OnBlocked(Role* origin) {
    if (origin && origin->rWeapon) {
        origin->rWeapon->DoBlock(pickedRole.get());
    }
}

void Weapon::TryHitBall(engine::Collider* collider) {
    Role* holder = pickedRole.get();
    engine::Rigidbody* ball = collider->attachedRigidbody();
    const WeaponData* data = GetWeaponData();
    if (!holder || !holder->rWeapon || !holder->rCurPosRoot || !ball || !data) {
        return;
    }
    using Framework::MathUtil;
    // The push points level from the holder to the ball, so the weapon's own swing does not
    // matter.
    glm::vec3 dir = MathUtil::Normalize(
        MathUtil::ClearY(collider->transform()->position() - holder->rCurPosRoot->position()));
    // The row's offset tilts the push upwards: an offset of 1 turns (1, 0, 0) into about (0.71,
    // 0.71, 0), or 45 degrees.
    dir = MathUtil::Normalize(dir + glm::vec3(0, 1, 0) * data->sdWeapon->hitYOffset);
    const RoleWeapon& holderWeapon = *holder->rWeapon;
    // A missing ball constant counts as 0, which leaves the ball without a push.
    const float force = holderWeapon.GetWeaponUpdgradeData(EWeaponProperty::hitForce) *
                        holderWeapon.HitForceMulti() *
                        StaticData::SDConstant::GetFloat("BallHitForceMulti").value_or(0);
    ball->AddForce(dir * force, engine::ForceMode::Impulse);
}

// Called at the firing point of an attack. Melee weapons have canShoot off, so nothing flies
// unless SetCanShoot turned it on, as the spear skill does.
void Weapon::OnAtkPointEnd() {
    if (canShoot && pickedRole && pickedRole->rWeapon) {
        GunShoot();
    }
}

// Fires one volley. The muzzle effect and the weapon's sound play once here, while each bullet
// adds its own sound in GenerateBullet.
void Weapon::GunShoot() {
    const WeaponData* data = GetWeaponData();
    Role* holder = pickedRole.get();
    if (!data || !holder || !holder->rWeapon) {
        return;
    }
    const StaticData::SDWeapon& row = *data->sdWeapon;
    // The upgraded value is a float and the cast cuts off its fraction, so 3.9 gives 3 bullets.
    const auto count =
        static_cast<int32_t>(holder->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::singleAtkBulletCnt));
    GenerateBullet(row.bulletIntervalTime, count);
    if (!row.shootEft.empty()) {
        GenerateEft(row.shootEft, MuzzlePosition());
    }
    PlayAudio(row.shootAudioClip, MuzzlePosition());
}

void Weapon::GenerateBullet(float delayTime, int32_t bulletCount) {
    // Without an interval there is one bullet at once and no countdown, whatever the count is.
    if (delayTime == 0) {
        GenerateBullet(std::any{});
        return;
    }
    // A new volley replaces the one still running, so one id is enough to stop the shooting.
    Main::RemoveCountdown(generBulletCDIdx);
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        // An interval of 0.1 with 3 bullets registers a callback repeating 3 times at 0.1 second
        // steps. Endless shooting replaces the 3 with INT_MAX and stops by removal.
        generBulletCDIdx =
            countdowns->Regist(delayTime, GenerateBulletAction, {}, endlessShoot ? INT_MAX : bulletCount);
    }
}

void Weapon::GenerateBullet(const std::any&) {
    const WeaponData* data = GetWeaponData();
    engine::Transform* muzzle = bulletInitPos.get();
    if (!muzzle || !data || !data->sdBullet) {
        return;
    }
    const StaticData::SDWeapon& row = *data->sdWeapon;
    // Flattened so bullets fly level even when the holder's arm points up or down.
    const glm::vec3 dir = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(muzzle->forward()));
    Role* holder = pickedRole.get();
    if (PoolMgrCollection* pools = Main::Instance ? Main::Instance->poolMgrCollection : nullptr) {
        BulletGenerData request;
        request.bulletID = row.bulletID;
        request.weaponID = row.id;
        request.ownedRole = holder;
        request.initPosition = muzzle->position();
        request.initForward = dir;
        pools->GenerateBullet(request);
    }
    if (row.recoilForce > 0 && holder && holder->apr) {
        // The push runs against the shot with some lift: shooting along (0, 0, 1) with an offset
        // of 1 gives about (0, 0.71, -0.71).
        const glm::vec3 recoil =
            Framework::MathUtil::Normalize(-dir + glm::vec3(0, 1, 0) * row.recoilYoffset);
        holder->apr->AddRecoilForce(recoil, row.recoilForce, row.recoilTime, row.recoilInterpol);
    }
    PlayAudio(data->sdBullet->shootAudioClip, transform()->position());
    // Plays the attack animation per bullet for bullet weapons; a melee weapon throwing during its
    // skill is left out.
    if (atkAnim && row.atkType == static_cast<int>(WeaponAtkType::Bullet)) {
        atkAnim->Play(atkAnimHash);
    }
}

// An attack that ends takes the rest of its volley, its animation and its pinned characters with
// it.
void Weapon::OnQuitAtk() {
    Main::RemoveCountdown(generBulletCDIdx);
    SetWeaponAtkAnim(false);
    ActiveEndSorption();
}

void Weapon::SetWeaponAtkAnim(bool atk) {
    if (engine::Animator* anim = atkAnim.get()) {
        anim->Play(atk ? atkAnimHash : normalAnimHash);
    }
}

// Turns on shooting without a bullet limit. The flag is set first, because GunShoot reaches the
// countdown code that reads it.
void Weapon::StartEndlessShoot() {
    endlessShoot = true;
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    const std::shared_ptr<Framework::CountdownData> volley =
        countdowns && generBulletCDIdx != -1 ? countdowns->GetData(generBulletCDIdx) : nullptr;
    if (volley && !volley->isEnd) {
        // A volley in progress is prolonged through its shared countdown data, so the rhythm goes
        // on without a restart; otherwise a new volley begins.
        volley->repeatTime = INT_MAX;
    } else {
        GunShoot();
    }
}

void Weapon::QuitEndlessShoot() {
    endlessShoot = false;
    // The endless countdown would not run out in practice, so clearing the flag alone would not
    // stop it.
    Main::RemoveCountdown(generBulletCDIdx);
}

void Weapon::SetCanShoot(bool shoot) {
    canShoot = shoot;
}

// Switches only the part set on the template; a weapon without one stays as it is.
void Weapon::SetWeaponEnabled(bool enabled) {
    if (enabledPart) {
        enabledPart->SetActive(enabled);
    }
}

// The skill effects lie in the prefab under one fixed name and are switched on wherever they occur
// below the weapon.
void Weapon::UnlockSuperSkill() {
    ActivateNamed(transform(), kSkillEffectName);
}

bool Weapon::CanBlock(const glm::vec3& atkDir) {
    const WeaponData* data = GetWeaponData();
    if (!data || !blockDir) {
        return false;
    }
    // Half the cone in whole degrees: 45 blocks within 22, not 22.5.
    const int halfAngle = data->sdWeapon->blockAngle / 2;
    // The attack has to run against the blocking side. With that side facing (0, 0, 1), an attack
    // along (0, 0, -1) is at angle 0 and is blocked, while one from behind is at 180.
    return AngleBetween(atkDir, -blockDir->forward()) <= static_cast<float>(halfAngle);
}

glm::vec3 Weapon::GetBlockReflectDir(const glm::vec3& inDir) const {
    // Mirrors the direction at the blocking side: (1, 0, -1) against a side facing (0, 0, 1)
    // becomes (1, 0, 1). A weapon without that side returns a zero vector, which callers must not
    // use as a direction.
    return blockDir ? glm::reflect(inDir, blockDir->forward()) : glm::vec3(0);
}

// Stores the multiplier under its key, replacing an earlier one. The animator changes only with
// the next UpdateAtkSpeed, so callers make both calls.
void Weapon::SetHitAtkSpeedBuff(const std::string& key, float multi) {
    atkSpeedBuffs[key] = multi;
}

void Weapon::RemoveAtkSpeedBuff(const std::string& key) {
    atkSpeedBuffs.erase(key);
}

void Weapon::ClearAtkSpeedBuff() {
    atkSpeedBuffs.clear();
    // Unlike the single add and remove, clearing applies the result itself.
    UpdateAtkSpeed();
}

void Weapon::UpdateAtkSpeed() {
    if (engine::Animator* anim = atkAnim.get()) {
        // Computed from the unbuffed speed, so repeated calls do not pile the multipliers up.
        anim->speed = initAtkSpeed * AtkSpeedMulti();
    }
}

float Weapon::AtkSpeedMulti() const {
    return Framework::MathUtil::StackMultipliers(atkSpeedBuffs);
}

// Creates the aim line in the first frame that needs it, then updates line and effect. It uses the
// cached rows without a lookup, so GetWeaponData must have succeeded earlier.
void Weapon::DrawShootLine() {
    const WeaponData* data = weaponData;
    if (!data) {
        return;
    }
    const StaticData::SDWeapon& row = *data->sdWeapon;
    if (!shootLineObj && !row.shootlinePrefab.empty()) {
        Framework::ResourceManager* loader = Main::Instance ? Main::Instance->resMng : nullptr;
        engine::GameObject* line = loader ? loader->InstantiatePrefab(Const::EFT_PATH + row.shootlinePrefab,
                                                                      glm::vec3(0), glm::quat(1, 0, 0, 0))
                                          : nullptr;
        if (!line) {
            engine::Log::Error("Weapon " + itemID + ": no aim line \"" + row.shootlinePrefab + "\"");
            // Turned off after a failed load, or the load and the message would repeat each frame.
            drawLine = false;
            return;
        }
        shootLineObj = line;
        shootLine = line->GetComponentInChildren<engine::LineRenderer>(true);
        // An effect inside the line's prefab takes the place of one set on the weapon.
        if (LineEftHolder* eft = line->GetComponentInChildren<LineEftHolder>(true)) {
            lineEftHolder = eft;
        }
    }
    UpdateShootLine(*data);
    UpdateLineEft();
}

void Weapon::UpdateShootLine(const WeaponData& data) {
    engine::LineRenderer* line = shootLine.get();
    engine::Transform* muzzle = bulletInitPos.get();
    const WeaponsDatabase* db = Database();
    if (!line || !muzzle || !db) {
        return;
    }
    const StaticData::SDWeapon& row = *data.sdWeapon;
    const glm::vec3 start = muzzle->position() + Framework::MathUtil::GetVector(row.shootLineOffset);
    const glm::vec3 forward = muzzle->forward();
    const auto length = static_cast<float>(row.shootLineLength);
    engine::RaycastHit hit;
    // The line stops a unit short of a wall, so its end never sinks into it.
    const glm::vec3 end = engine::Physics::Raycast(start, forward, &hit, length, db->wallMask)
                              ? hit.point - forward
                              : start + forward * length;
    line->SetPositionCount(2);
    line->SetPosition(0, start);
    line->SetPosition(1, end);
    if (!line->sharedMaterial()) {
        return;
    }
    engine::Material* mat = line->material();
    // A row without a tiling divisor keeps the texture's own tiling.
    if (row.slTextureScrollSpeed != 0) {
        // Keeps the pattern the same size on a short and a long line: a length of 6 with a divisor
        // of 2 repeats the texture 3 times.
        mat->SetMainTextureScale({glm::distance(start, end) / row.slTextureScrollSpeed, 1});
    }
    glm::vec2 offset = mat->mainTextureOffset();
    // Here slTextureLengthScale is the scrolling per second: a value of 2 moves the texture by
    // 0.04 in a frame of 0.02 seconds.
    offset.x -= row.slTextureLengthScale * engine::Time::deltaTime();
    mat->SetMainTextureOffset(offset);
}

void Weapon::UpdateLineEft() {
    engine::Transform* muzzle = bulletInitPos.get();
    const WeaponsDatabase* db = Database();
    if (!lineEftHolder || !muzzle || !db) {
        return;
    }
    // Starts from the creation scale each time, so a shrink does not build on the one before and
    // the effect regains its length once the way is free.
    glm::vec3 scale = bulletInitPosInitScale;
    // Without a far end or a creation length there is nothing to stretch against.
    if (lineEndPoint && lineEftInitLength > 0) {
        const glm::vec3 muzzlePos = muzzle->position();
        const glm::vec3 origin = muzzlePos - muzzle->forward() * kLineEftBackOffset;
        const glm::vec3 dir =
            Framework::MathUtil::Normalize(lineEndPoint->transform()->position() - muzzlePos);
        engine::RaycastHit hit;
        // The ray is lengthened by the same 7 it starts behind the muzzle, so it still reaches the
        // effect's original end. With a creation length of 10 it is 17 long.
        if (engine::Physics::Raycast(origin, dir, &hit, lineEftInitLength + kLineEftBackOffset,
                                     db->roleAndWallMask)) {
            if (hit.collider && hit.collider->gameObject()->layer() != db->roleLayer) {
                // A wall 4 units from the muzzle with a creation length of 10 gives a z scale of
                // 0.4. A character in the way does not shorten the effect.
                scale.z *= std::clamp(glm::distance(muzzlePos, hit.point) / lineEftInitLength,
                                      kLineEftMinRatio, 1.0f);
            }
        } else {
            isLastLineCastRole = false;
        }
    }
    muzzle->SetLocalScale(scale);
}

void Weapon::DestroyShootLine() {
    if (engine::GameObject* line = shootLineObj.get()) {
        engine::Destroy(line);
    }
    // Emptied so that the next pick-up builds a fresh line instead of finding the old references.
    shootLineObj = {};
    shootLine = {};
}

// The weapon resets its own state first, including the muzzle and scale, and only then does the
// base class carry out the drop.
void Weapon::OnDroped(const WeaponDropedData& data) {
    GetWeaponData();
    OnDroped();
    Framework::AudioMgr::StopAudio(lineCastAudioID);
    BaseItem::OnDroped(data);
}

void Weapon::OnDroped() {
    // Pinned characters are released while the rows are still in place, before the cache is
    // cleared below.
    EndSorption();
    // The cached rows are let go and looked up afresh by itemID.
    weaponData = nullptr;
    GetWeaponData();
    targetScale = initScale;
    ClearAtkSpeedBuff();
    ResetBulletInitPos();
    if (rigid && joint) {
        rigid->SetIsKinematic(true);
        joint->SetConnectedBody(nullptr);
    }
    if (wRotation) {
        wRotation->SetEnabled(true);
    }
    drawLine = false;
    DestroyShootLine();
    switch (Main::CurGameType()) {
    case GameType::NormalFight:
        if (WeaponManager* manager = Main::Instance ? Main::Instance->weaponMng : nullptr) {
            // In a normal fight the weapon stays on the ground and the manager keeps track of it;
            // on the home screen it is destroyed, and in other modes it just remains.
            manager->dropedWeapons.emplace_back(this);
        }
        break;
    case GameType::Home:
        engine::Destroy(gameObject());
        break;
    default:
        break;
    }
}

void Weapon::OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime) {
    BaseItem::OnRebirth(originPoint, rebirthPoint, rebirthTime);
    // Nobody may take the weapon for a while after it returns, which covers the glide started
    // next.
    SetCantPickUp(WeaponPickedUpInterval());
    StartRebirthGlide();
}

void Weapon::OnCantPickedUpOver(const std::any& obj) {
    BaseItem::OnCantPickedUpOver(obj);
    glm::vec3 position = transform()->position();
    // Sets the height back to its starting value and keeps the place on the ground, so the weapon
    // ends at its resting height.
    position.y = initRootPosY;
    transform()->SetPosition(position);
}

// Outside the skill a single pinned character fills the weapon; during it the maximum counts. With
// 2 pinned and a maximum of 3, it is full outside the skill and has room during it. A weapon
// without a holder is not full.
bool Weapon::FullAbsorping() const {
    const Role* holder = pickedRole.get();
    if (!holder || !holder->rWeapon) {
        return false;
    }
    return holder->rWeapon->IsInBigMove ? _curSorpCount == _maxSorpCount : _curSorpCount > 0;
}

void Weapon::SetCurSorpCount(int32_t count) {
    // With a maximum of 3, a count of 5 becomes 3 and -1 becomes 0.
    _curSorpCount = std::clamp(count, 0, _maxSorpCount);
}

// A weapon without a muzzle uses its own position, so effects and sounds still have a place.
glm::vec3 Weapon::MuzzlePosition() const {
    return bulletInitPos ? bulletInitPos->position() : transform()->position();
}

// An empty name means the row asks for no effect, and without the pools nothing is shown.
void Weapon::GenerateEft(const std::string& name, const glm::vec3& position) {
    if (name.empty() || !Main::Instance || !Main::Instance->poolMgrCollection) {
        return;
    }
    Main::Instance->poolMgrCollection->GenerateEft(Const::EFT_PATH + name, position, true, 1);
}

void Weapon::PlayAudio(const std::string& clip, const glm::vec3& position) {
    if (clip.empty()) {
        return;
    }
    // A missing constant gives a range of 0.
    const auto range = static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
    Framework::AudioMgr::PlayAudioSync(Const::AUDIO_PATH + clip, Framework::AudioParams(position, range));
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Weapon)
