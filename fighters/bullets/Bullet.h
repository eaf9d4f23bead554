#pragma once

#include "fighters/items/ItemCollisionHolder.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <any>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

namespace StaticData {
class SDBullet;
}

namespace Zor {

class BulletPoolObj;
class Role;
class Weapon;
struct AttackInfo;
struct WeaponData;

// A pooled projectile: pushed by a fading force and its own gravity, or homing on a character in
// range, and reacting to each trigger contact in a fixed order: shield, block, targets, ball, wall or
// ground.
class Bullet : public engine::Behaviour {
public:
    // Most homing candidates, victims and characters counted per contact.
    static constexpr int kRoleBuffer = 20;
    // Most colliders per area search and balls per contact.
    static constexpr int kColliderBuffer = 100;

    Bullet();

    void Fields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Arms the bullet for a flight from where the pool placed it.
    void Init(const std::string& weaponID, Role* origin, const glm::vec3& originForward, bool rotateForward);
    // Hands the bullet back to its pool (also the end of its life countdown).
    void DestroySelf(const std::any& obj);
    // The direction its hits push.
    glm::vec3 GetHitDir() const { return originForward; }
    // An exploding bullet, which no weapon blocks.
    bool BlockBoom() const;
    // A blocker turns the bullet back: it becomes the owner and the bullet heads off the block.
    void OnRebound(Role* blockRole, Weapon* blockWeapon);

    // Optional animation of the bullet (an arrow's flutter), frozen when the bullet sticks.
    engine::Ref<engine::Animator> anim;
    // The pool entry that owns the bullet.
    std::shared_ptr<BulletPoolObj> poolObj;
    // The shooter.
    engine::Ref<Role> originRole;
    // The character the bullet homes on; null while it flies straight.
    engine::Ref<Role> traceTarget;
    // The bullet is armed.
    bool isInit = false;
    // Direction at arming; the direction of its hits.
    glm::vec3 originForward{0};
    // Current push or homing direction.
    glm::vec3 moveTargetForward{0};
    // Current homing speed.
    float traceSpeed = 0;
    // The bullet's rigid body, found at arming.
    engine::Ref<engine::Rigidbody> rigid;
    // The bullet's table row.
    const StaticData::SDBullet* sdBullet = nullptr;
    // The firing weapon's record.
    const WeaponData* weaponData = nullptr;
    // The bullet has been handed back.
    bool isDestroy = false;
    // Current pushing force.
    float curForce = 0;
    // Id of the life countdown; -1 when none runs.
    int32_t destroySelfCountdownIdx = -1;
    // Where the flight started.
    glm::vec3 _initPos{0};
    // The collider relays whose trigger contacts reach the bullet.
    std::vector<engine::Ref<ItemCollisionHolder>> collisionHolder;
    // Buffer of the homing search.
    std::array<engine::Collider*, kRoleBuffer> traceOverlap{};
    // The life countdown's callback, bound to DestroySelf.
    Framework::Callback<const std::any&> DestroySelfAction;
    // Buffer of the characters one contact hits.
    std::array<Role*, kRoleBuffer> victims{};
    // Buffer of the balls one contact kicks.
    std::array<engine::Collider*, kColliderBuffer> allInRadiusBalls{};
    // Layer of the last collider that ended a flight on a target, ball, wall or ground.
    int32_t hitLayer = -1;
    // Buffer of the area search.
    std::array<engine::Collider*, kColliderBuffer> findHitBoomColliders{};
    // Characters already counted in the current area search.
    std::unordered_map<const Role*, Role*> tempFindTargetHitRolesCount;
    // Reused for effect and sound paths.
    std::string destroyEftStr;
    // The template's own gravity switch, restored at every arming since homing turns it off.
    bool templateUseGravity = true;
    // templateUseGravity has been read from the rigid body.
    bool gravityRecorded = false;

private:
    // The contact reaction to a collider, from the bullet's own colliders or its relays.
    void OnHit(engine::Collider* other);
    int TryFindHitRoles(engine::Collider* collider, std::array<Role*, kRoleBuffer>& result);
    int FindRadiusBalls(engine::Collider* collider, std::array<engine::Collider*, kColliderBuffer>& result);
    void TryHitBalls(engine::Collider* collider);
    // Breaks the scenery the bullet struck, as its weapon's row says.
    void TryBoomWall(engine::Collider* collider);
    void HitTargetRole(AttackInfo& info);
    void ObstacleDestroy();
    void OnBlocked(const WeaponData* blockWeaponData, Role* blockRole, Weapon* blockWeapon);
    // A stuck bullet's animation stops a moment after it sticks.
    engine::Task StopAnim();
    // Looks for a character to home on and steers toward it.
    void UpdateTrace();
    // Effects of the pool at the bullet, by name under the effects folder.
    void ShowEfts(const std::vector<std::string>& names);
    void SubscribeHolders(bool subscribe);
    void CancelLifeCountdown();
};

} // namespace Zor
