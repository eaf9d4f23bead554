#pragma once

#include "fighters/role/AttackInfo.h"

#include "framework/countdowns/CountdownData.h"

#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace Zor {

class APRAnimPlayer;
class APRPartHolder;
class BaseAPRWalking;
struct PhysicsAnim;
class Role;
class RoleStateAnim;
enum class APRAnimType;

// The active ragdoll of a character: 17 bones whose joint drives hold the template's pose. It does not
// balance the body; it moves the character by steering the root bone's velocity, turns the root
// joint's target toward the move direction, runs the gait and the physics animations, and pushes the
// body for knock-back, recoil and landing.
class APRController : public engine::Behaviour {
public:
    APRController();
    ~APRController() override;

    void Fields(engine::FieldVisitor& visitor) override;
    // The centre of mass follows the bones every frame, even while the character's steps are locked.
    void Update() override;

    // Set-up, from the character's set-up after its input part and before its weapon holder.
    void Init(Role* role);
    void PlayerSetup();
    void SetWalkingConfig();
    void UpdateRotationMatrix();
    void OnGameStart();
    void OnUpdate();
    void OnFixedUpdate();
    void OnDead();

    // Movement and facing.
    void SetMoveDir(const glm::vec3& dir);
    bool isMoveInputing() const;
    void SetCanMove(bool canMove, bool isForce);
    void SetCanWalking(bool canWalking);
    void SetLookRotation(const glm::vec3& forward);
    void ResetLookRotation();
    void SetOnlyRequireRotation(bool onlyRotation);
    void SetRotation(const glm::vec3& eulerDegrees);
    glm::vec3 TransferRotationDir() const;
    float GetAprMoveVal(bool inAir) const;
    void ResetAprMoveVal(bool inAir);
    int hrzontalSpeed() const;
    int verticalSpeed() const;
    float SpeedMulti() const;
    void SetSpeedBuff(const std::string& key, float multi);
    void RemoveSpeedBuff(const std::string& key);
    void ResetAllSpeed();
    void BeginParachute();
    void StopParachute();

    // Hits and forces.
    void OnStartHit(AttackInfo info, bool addForce);
    void AddRecoilForce(const glm::vec3& dir, float forceValue, float recoilTime, float recoilInterpol);
    void RemoveRecoilForce(const std::any& obj);
    void AddForce(const glm::vec3& force, engine::ForceMode mode);
    void RequireResetPose();
    // The knock-back factor of a character whose weapon is at that level: 1 at level 1, 0.8 above.
    static float KnockBackLevelFactor(int weaponLvl);
    // What is left of a bullet's knock-back after it flew that far; a bullet with no fall-off distance
    // (0 or below) keeps its whole force.
    static float BulletImpulseFactor(float distance, float disImpulse);

    // Whole-body operations; each skips absent bones.
    void SetPosition(const glm::vec3& position);
    void ResetAllAPRPart();
    void SetAllVelocityZero();
    void SetSingleVelocityZero();
    void SetGravityIsOn(bool isOn);
    void SetForceIsOn(bool isOn);
    void SetMass(float multi);
    void SetRoleLayer(int layer);
    void ResetRoleLayer();
    void FrezzeMove();
    APRPartHolder* GetBodyPart(int index) const;
    int GetAPRPartCount() const;
    void SetBodyPart(int index, APRPartHolder* part);
    // Starts the animation on that channel's player, when the channel exists; null changes nothing.
    void StartPlayAnim(APRAnimType type, const PhysicsAnim* anim);
    void QuitPlayAnim(APRAnimType type);
    void QuitPlayAnims();
    void SetScale(float multi, float interpol);
    void UpdateScale();
    void Walking();
    void ResetWalkCycle();

    Role* role() const { return role_.get(); }

    // The bone objects, set on the template; any may be absent.
    engine::Ref<engine::GameObject> Root, Body, Head, UpperRightArm, LowerRightArm, UpperLeftArm,
        LowerLeftArm, UpperRightLeg, LowerRightLeg, UpperLeftLeg, LowerLeftLeg, RightFoot, LeftFoot, Neck1,
        Neck2;
    // The hand bones, given by their rigid bodies.
    engine::Ref<engine::Rigidbody> RightHand, LeftHand;
    // A marker moved to the centre of mass every frame.
    engine::Ref<engine::Transform> COMP;
    // Steering, walking, facing and physics animations run only while set.
    bool useControls = true;
    // Ground speed.
    float moveSpeed = 10;
    // Facing interpolation rate per second.
    float turnSpeed = 6;
    // Ground distance below the root that counts as standing.
    float balanceHeight = 2.5f;
    // Seconds of one step of the gait.
    float StepDuration = 0.2f;
    // Gain of the gait's joint offsets.
    float StepHeight = 1.7f;
    // Strength of the gait's downward impulses on feet and hands.
    float FeetMountForce = 25;
    // Move directions are turned into the frame of the character's camera.
    bool isCameraFollowingMode = true;
    // A pose reset is requested for the next physics step.
    bool ResetPose = false;
    // The last computed centre of mass.
    glm::vec3 CenterOfMassPoint{0};
    // Current move direction (world).
    glm::vec3 moveDirection{0};
    // Root velocity computed by the last steering step.
    glm::vec3 moveVelocity{0};
    // One-shot facing request, zero when none.
    glm::vec3 requireLookForward{0};
    // Movement gate; false while hit and while riding.
    bool canMove = true;
    // Turn-only mode: move input is ignored for facing.
    bool onlyRequireRotation = false;
    // Steering interpolation factor per physics step.
    float aprMoveLerpVal = 0.5f;
    // Copy of the last hit.
    AttackInfo hitInfo;
    // Current knock-back strength.
    float hitForce = 0;
    // Current knock-back direction (unit, or zero).
    glm::vec3 hitDir{0};
    // Drop-in speed factor.
    float _parachuteRatio = 1;
    // The value the drop-in factor falls to while the parachute is open.
    float _targetParachuteRatio = 0;
    // The parachute is open.
    bool _beginParachute = false;
    // Facing target for the root joint.
    glm::quat targetRotation{1, 0, 0, 0};
    // The requested body scale and its interpolation factor; recorded only.
    float targetScaleMulti = 1;
    float targetScaleInterpol = 0.1f;
    // The current body scale, by which UpdateScale divides the collider heights.
    float curScaleMulti = 1;
    // Named speed multipliers; they add: 1 + the sum of (value - 1).
    std::map<std::string, float> speedBuffs;
    // The last ground check found no ground within 3 x balanceHeight.
    bool InAir = false;
    // The gait may run.
    bool canWalking = false;
    // The 17 bone entries by bone index; null where the bone is absent.
    std::map<int, engine::Ref<APRPartHolder>> APR_Parts;
    // The gait; null when the character's walking type names none.
    std::unique_ptr<BaseAPRWalking> walkingConfig;
    // One physics-animation player per channel.
    std::map<APRAnimType, std::unique_ptr<APRAnimPlayer>> animPlayers;
    // World-to-local matrix of the root bone's parent object.
    glm::mat4 rotationMatrix{1};
    // The root bone's local rotation at set-up.
    glm::quat startRotation{1, 0, 0, 0};
    // Current recoil strength.
    float recoilForceValue = 0;
    // Factor on the recoil strength at every physics step.
    float recoilInterpol = 0;
    // Recoil direction.
    glm::vec3 recoilForceDir{0};
    // A recoil is running.
    bool recoiling = false;
    // Countdown id of the recoil's end; -1 when none.
    int recoilForceCDIdx = -1;
    // RemoveRecoilForce bound to this controller, made once at set-up for the recoil countdown.
    Framework::CountdownCallback RemoveRecoilForceAction;

private:
    void PlayerMovement();
    void GroundCheck();
    void OnFirstLanded();
    void PlayerRotation();
    void AimAlong(const glm::vec3& direction);
    void ResetPlayerPose();
    void AddHitForce();
    void CenterOfMass();
    engine::Rigidbody* RootRigid() const;
    // The character's state part, when it has one.
    RoleStateAnim* StateAnim() const;
    // The level of the character's weapon, 1 while it has no weapon holder.
    int WeaponLevel() const;
    // Runs the action on every present bone part.
    template <class F> void ForEachPart(F&& action) const {
        for (const auto& [index, entry] : APR_Parts) {
            if (APRPartHolder* part = entry.get()) {
                action(*part);
            }
        }
    }

    // The owning character.
    engine::Ref<Role> role_;
};

} // namespace Zor
