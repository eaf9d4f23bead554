#pragma once

#include "fighters/items/BaseItem.h"
#include "fighters/role/AttackInfo.h"
#include "fighters/weapons/WeaponMatHandler.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class CharacterJoint;
class Collider;
class ConfigurableJoint;
class GameObject;
class LineRenderer;
class Rigidbody;
class Transform;
class Collision;
class FixedJoint;
} // namespace engine

namespace Zor {

class APRPartHolder;
class ItemCollisionHolder;
class LineEftHolder;
class PhysicsFixedJoint;
class Role;
class WeaponRotation;
struct WeaponData;
struct WeaponDropedData;

// A weapon object. On the ground it spins and a fighter standing on it for 1.2 s takes it; in a hand it
// hangs on a joint from the holder's bone and hits what it touches (melee), fires volleys at the
// holder's attack point (guns), draws its aim line and glows during a super skill.
class Weapon : public BaseItem {
public:
    // Seconds a fighter stands on a ground weapon before it takes it.
    static constexpr float kPickUpTime = 1.2f;

    Weapon();
    ~Weapon() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    // A weapon switched off mid pick-up hands itself to nobody.
    void OnDisable() override;
    // The creation set-up: callbacks, rim-colour switch, muzzle, animator and ground form.
    void Awake() override;
    void FixedUpdate() override;
    // The base clean-up, then the aim line goes.
    void OnDestroy() override;
    void TriggerEnterAction(engine::Collider* collider) override;
    void TriggerLeaveAction(engine::Collider* collider) override;
    void CollisionEnterAction(ItemCollisionHolder* holder, const engine::Collision& contact) override;
    // The hand form: joined to the bone part, spin off, shooting and aim line by game type.
    void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) override;
    void OnDroped(const WeaponDropedData& data) override;
    // The no-pick interval is over: the weapon settles at its resting height.
    void OnCantPickedUpOver(const std::any& obj) override;
    void OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime) override;

    // The cached database record; looked up by itemID on first use, null when the id has none.
    const WeaponData* GetWeaponData();

    // The holder's match hooks: locked rigidly to the holder for the drop-in and the matching screen,
    // swinging on its joint from the landing on.
    void OnGameStart();
    void OnStartMatching();
    void OnEndLeafing();
    // Remembers the muzzle's parent and local pose before the holder moves it onto a bone.
    void SetBulletInitPosData();
    // Puts the muzzle back under its remembered parent.
    void ResetBulletInitPos();

    // The holder's attack reached its attack point: a gun fires its volley.
    void OnAtkPointEnd();
    // The holder's attack was cut short.
    void OnQuitAtk();
    // The animator's "Attack" (true) or "Normal" (false) state.
    void SetWeaponAtkAnim(bool atk);
    // An attack coming along atkDir meets this weapon's block direction within half the block angle
    // (whole degrees, truncated).
    bool CanBlock(const glm::vec3& atkDir);
    // inDir reflected about the block direction's forward; zero without one.
    glm::vec3 GetBlockReflectDir(const glm::vec3& inDir) const;

    // Attack-animation speed multipliers by source key.
    void SetHitAtkSpeedBuff(const std::string& key, float multi);
    void RemoveAtkSpeedBuff(const std::string& key);
    void ClearAtkSpeedBuff();
    // The attack animator's speed = its creation speed x AtkSpeedMulti.
    void UpdateAtkSpeed();
    // 1 + the sum over the buffs of (value - 1).
    float AtkSpeedMulti() const;

    // Super-skill switches.
    void StartEndlessShoot();
    void QuitEndlessShoot();
    void SetCanShoot(bool shoot);
    void SetWeaponEnabled(bool enabled);
    // Shows every "Eff_Skill" object under the weapon.
    void UnlockSuperSkill();

    // Ground pick-up: a character starts waiting on the weapon, stops waiting, or the wait ends.
    bool StartPick(Role* role);
    void StopPick();
    void PickUp(const std::any& obj);

    // The contact rules of a held weapon: who this weapon may hit now.
    bool CanAtk(Role* origin, Role* victim, const WeaponData* data) const;
    // Delivers a hit to its victim, then tells its attacker.
    void HitTarget(const AttackInfo& info);
    void TryHitTarget(const AttackInfo& info);
    // Asks the origin's weapon holder to counter-hit this weapon's holder.
    void OnBlocked(Role* origin);

    // A volley: its effect and sound at the muzzle, and delayTime-spaced shots.
    void GunShoot();
    void GenerateBullet(float delayTime, int32_t bulletCount);
    // One shot of a volley.
    void GenerateBullet(const std::any& obj);

    // Back to the ground form after a drop.
    void OnDroped();
    // The character of a touching collider: the Role on its hierarchy's root object.
    static Role* RoleOf(engine::Collider* collider);

    // The suction weapon holds as many characters as it may now.
    bool FullAbsorping() const;
    // The suction weapon holds characters.
    bool Absorping() const { return !absorpedRoles.empty(); }
    int32_t CurSorpCount() const { return _curSorpCount; }
    void SetCurSorpCount(int32_t count);
    int32_t MaxSorpCount() const { return _maxSorpCount; }
    void SetMaxSorpCount(int32_t count) { _maxSorpCount = count; }

    // Pins the character at index idx of absorpedRoles (the one just added) to the muzzle and holds it.
    void StartSorption(int idx);
    // Ends every hold of the weapon by ending each held character's hit: the holder's finger lift, a quit
    // attack, a stun, the end of a many-character super skill.
    void ActiveEndSorption();
    // Releases and throws every held character.
    void EndSorption();
    // A super skill lets the weapon hold up to maxCount characters and grow to handScale x scaleMulti.
    void StartBigMoveSorption(int maxCount, float scaleMulti);
    // The super skill is over: everyone held is thrown, back to one character and the hand scale.
    void EndBigMoveSorption();
    // The character can be pinned to the muzzle: it has a ragdoll whose root bone has a body, and the
    // weapon has a muzzle with a body.
    bool CanPinRole(const Role* role) const;

    // The muzzle; from the template, else the child "BulletInitPos".
    engine::Ref<engine::Transform> bulletInitPos;
    // Template list; not read.
    std::vector<engine::Ref<engine::Transform>> absorpedPoses;
    // A blocking weapon's block direction: attacks coming against its forward are blocked.
    engine::Ref<engine::Transform> blockDir;
    // The weapon's own body; kinematic while on the ground.
    engine::Ref<engine::Rigidbody> rigid;
    // Joins the weapon to the holder's bone.
    engine::Ref<engine::ConfigurableJoint> joint;
    // The attack animator; the object's own when the template sets none.
    engine::Ref<engine::Animator> atkAnim;
    // Hidden during a spear-throw super skill.
    engine::Ref<engine::GameObject> enabledPart;
    // The stretching muzzle effect's marker, from the template or the aim line.
    engine::Ref<LineEftHolder> lineEftHolder;
    // The muzzle effect's far end, on the template.
    engine::Ref<engine::GameObject> lineEndPoint;
    // The ground spin.
    engine::Ref<WeaponRotation> wRotation;
    // The rim-colour switch, made at creation.
    std::unique_ptr<WeaponMatHandler> wMatHandler;
    // Template value; not read.
    engine::Ref<engine::GameObject> noneConnectedObj;
    // The cached database record.
    const WeaponData* weaponData = nullptr;
    // The aim line, from the instantiated aim-line template.
    engine::Ref<engine::LineRenderer> shootLine;
    // The instantiated aim-line template's object, made once and destroyed with the aim line.
    engine::Ref<engine::GameObject> shootLineObj;
    // The muzzle's parent and local pose before the holder moved it onto a bone.
    engine::Ref<engine::Transform> originBulletInitPosParent;
    glm::vec3 originBullletInitPosPosition{0};
    glm::quat originBulletInitPosRotation{1, 0, 0, 0};
    // The aim line is drawn every frame.
    bool drawLine = false;
    // Volleys repeat without end.
    bool endlessShoot = false;
    // The weapon fires a volley at the attack point.
    bool canShoot = false;
    // Characters held by suction; made at creation for suction weapons only.
    std::vector<engine::Ref<Role>> absorpedRoles;
    // Template list used by suction.
    std::vector<engine::Ref<engine::CharacterJoint>> connectedChterJoints;
    // Root bone parts of the held characters.
    std::vector<engine::Ref<APRPartHolder>> absorpedAPRHolders;
    // The fixed joints pinning the held characters' root bones to the muzzle, same order.
    std::vector<engine::Ref<engine::FixedJoint>> absorpedPins;
    // The fixed-joint components of the weapon's object tree, found at creation.
    std::vector<engine::Ref<PhysicsFixedJoint>> pFixedJoints;
    // The holder is an alpaca fighter.
    bool AbsorpedRoleAtk = false;
    // 0 for a fighter holder, 90 for any other.
    float AbsorpingAngle = 0;
    // The attack animator's speed at creation.
    float initAtkSpeed = 1;
    // Attack-animation speed multipliers by source key.
    std::map<std::string, float> atkSpeedBuffs;
    // Local scale at creation, when last picked up, and the one eased toward every frame.
    glm::vec3 initScale{1};
    glm::vec3 handScale{1};
    glm::vec3 targetScale{1};
    // The muzzle's local scale at creation.
    glm::vec3 bulletInitPosInitScale{1};
    // Flat distance from the muzzle to lineEndPoint at creation.
    float lineEftInitLength = 0;
    // Animator state hashes of "Attack" and "Normal".
    int32_t atkAnimHash = 0;
    int32_t normalAnimHash = 0;
    // The volley countdown's callback.
    Framework::CountdownCallback GenerateBulletAction;
    // The bone's body the joint connects to.
    engine::Ref<engine::Rigidbody> pickedJointRigid;
    // Id of the pick-up countdown.
    int32_t rolePickCDIdx = -1;
    // The pick-up countdown's callback.
    Framework::CountdownCallback PickUpAction;
    // The character waiting to take the weapon.
    engine::Ref<Role> tryPickedRole;
    // Id of the volley countdown.
    int32_t generBulletCDIdx = -1;
    // Sound of the suction loop.
    uint32_t sorptionAudio = 0;
    // Cleared at pick-up, at game start and when the muzzle effect's ray finds nothing; read by nothing.
    bool isLastLineCastRole = false;
    // A sound a drop stops; nothing assigns it.
    uint32_t lineCastAudioID = 0;

private:
    // What pick-up and game start share: the record, and whether to shoot and draw the aim line.
    void OnPickOrGameStart();
    // Fixed joints locked, joint disconnected, body kinematic: the weapon rides rigidly on its parent.
    void LockToHolder();
    // The contact rules of a touch by the collider.
    void HandleCollision(engine::Collider* collider);
    void TryHitBall(engine::Collider* collider);
    // The aim line and the stretching muzzle effect.
    void DrawShootLine();
    void UpdateShootLine(const WeaponData& data);
    void UpdateLineEft();
    void DestroyShootLine();
    // An effect of the pool at a position, back to the pool after a second.
    static void GenerateEft(const std::string& name, const glm::vec3& position);
    // A sound once at a position with the game's audio range.
    static void PlayAudio(const std::string& clip, const glm::vec3& position);
    // The muzzle's position, else the weapon's.
    glm::vec3 MuzzlePosition() const;
    // The muzzle's body, the held characters' anchor; null without one.
    engine::Rigidbody* MuzzleBody() const;
    // The root bone part of a character, null when it has none.
    static APRPartHolder* RootPartOf(const Role* role);
    // How far the template's character joints may stretch before they are pulled straight.
    void SetChainProjection(float distance);

    // Characters held now.
    int32_t _curSorpCount = 0;
    // Most characters held at once.
    int32_t _maxSorpCount = 1;
};

} // namespace Zor
