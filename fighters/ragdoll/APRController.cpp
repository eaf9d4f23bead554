/*
 * Moves a ragdoll fighter by steering its root body and the joints of its bones. Init collects the
 * bones and builds the animation players and the walking style; after that, OnFixedUpdate does the
 * work of each physics step: velocity, ground check, walking, turning, then hit and recoil forces.
 * Input setters such as SetMoveDir and SetLookRotation only store a request that the next step
 * uses. Bones are reached by index through GetBodyPart, which gives null for a missing one, so the
 * steps skip what a ragdoll lacks.
 */
#include "fighters/ragdoll/APRController.h"

#include "fighters/camera/RoleCamera.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRAnimPlayer.h"
#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/APRBone.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/ragdoll/CfgJointExtension.h"
#include "fighters/ragdoll/walking/BaseAPRWalking.h"
#include "fighters/ragdoll/walking/NormalWalking.h"
#include "fighters/ragdoll/walking/RoosterWalking.h"
#include "fighters/ragdoll/walking/WolfWalking.h"
#include "fighters/riding/RoleRider.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleStateAnim.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/debug/GM.h"

#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDRole.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>

namespace Zor {

namespace {

using Framework::MathUtil;

// Designer-constant keys read only here.
constexpr const char* kAIFallingHrztalSpeed = "AIFallingHrztalSpeed";
constexpr const char* kAirAprMove = "AirAprMove";
constexpr const char* kFloorAprMove = "FloorAprMove";

// How fast the drop-in ratio falls per second while the parachute is open, and where it stops.
constexpr float kParachuteFallRate = 1.1f;
constexpr float kParachuteTargetRatio = 0.3f;
// Ground within this many balance heights below the root still counts as ground under the character.
constexpr float kGroundRayBalanceHeights = 3;
// A facing request must be longer than this to be used.
constexpr float kMinLookRequestLength = 0.1f;
// Weapon levels run 1 to this; the knock-back factor falls from 1 at level 1 toward kMinLevelFactor.
constexpr int kMaxWeaponLevel = 13;
constexpr float kMinLevelFactor = 0.8f;

constexpr glm::vec3 kUp{0, 1, 0};

// The bones in set-up order: the root first, since every other bone measures its offset from it.
constexpr std::array<int, kAPRBoneCount> kSetupOrder = {Const::RootIdx,
                                                        Const::BodyIdx,
                                                        Const::UpperRightArmIdx,
                                                        Const::LowerRightArmIdx,
                                                        Const::UpperLeftArmIdx,
                                                        Const::LowerLeftArmIdx,
                                                        Const::UpperRightLegIdx,
                                                        Const::LowerRightLegIdx,
                                                        Const::UpperLeftLegIdx,
                                                        Const::LowerLeftLegIdx,
                                                        Const::RightFootIdx,
                                                        Const::LeftFootIdx,
                                                        Const::RightHandIdx,
                                                        Const::LeftHandIdx,
                                                        Const::Neck1,
                                                        Const::Neck2,
                                                        Const::HeadIdx};

// The bones whose pose a pose reset puts back; head, neck, feet, hands and root keep theirs.
constexpr std::array<int, 9> kPoseResetBones = {
    Const::BodyIdx,          Const::UpperRightArmIdx, Const::LowerRightArmIdx,
    Const::UpperLeftArmIdx,  Const::LowerLeftArmIdx,  Const::UpperLeftLegIdx,
    Const::UpperRightLegIdx, Const::LowerLeftLegIdx,  Const::LowerRightLegIdx};

// The layer masks the ground check casts against: the weapon database's, or, without one (a scene
// built for a test), the same masks made from the layer names.
struct GroundMasks {
    int groundAndWall = 0;
    int role = 0;
};

GroundMasks GetGroundMasks() {
    const Main* main = Main::Instance.get();
    if (const WeaponsDatabase* db = main ? main->weaponDB : nullptr) {
        return {db->groundAndWallMask, db->roleMask};
    }
    return {engine::LayerMask::GetMask({Const::GroundLayerMask, Const::WallLayerMask}),
            engine::LayerMask::GetMask({Const::RoleLayerMask})};
}

const GM* GetGM() {
    const Main* main = Main::Instance.get();
    return main ? main->gm : nullptr;
}

// The rotation whose forward (+Z) looks along forward with the given up; identity for no direction.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 direction = MathUtil::Normalize(forward);
    if (direction == glm::vec3(0)) {
        return glm::quat(1, 0, 0, 0);
    }
    // The cross product is zero when the direction runs along up, as when looking straight upward.
    // No right axis exists then, so +Z stands in as the up hint.
    const glm::vec3 right = MathUtil::Normalize(glm::cross(up, direction));
    const glm::vec3 upHint = right == glm::vec3(0) ? glm::vec3(0, 0, 1) : up;
    return glm::quatLookAtLH(direction, upHint);
}

glm::vec3 Flat(const glm::vec3& v) {
    return {v.x, 0, v.z};
}

} // namespace

APRController::APRController() = default;

APRController::~APRController() = default;

void APRController::Fields(engine::FieldVisitor& visitor) {
    visitor("Root", Root);
    visitor("Body", Body);
    visitor("Head", Head);
    visitor("UpperRightArm", UpperRightArm);
    visitor("LowerRightArm", LowerRightArm);
    visitor("UpperLeftArm", UpperLeftArm);
    visitor("LowerLeftArm", LowerLeftArm);
    visitor("UpperRightLeg", UpperRightLeg);
    visitor("LowerRightLeg", LowerRightLeg);
    visitor("UpperLeftLeg", UpperLeftLeg);
    visitor("LowerLeftLeg", LowerLeftLeg);
    visitor("RightFoot", RightFoot);
    visitor("LeftFoot", LeftFoot);
    visitor("Neck1", Neck1);
    visitor("Neck2", Neck2);
    visitor("RightHand", RightHand);
    visitor("LeftHand", LeftHand);
    visitor("COMP", COMP);
    visitor("useControls", useControls);
    visitor("moveSpeed", moveSpeed);
    visitor("turnSpeed", turnSpeed);
    visitor("balanceHeight", balanceHeight);
    visitor("StepDuration", StepDuration);
    visitor("StepHeight", StepHeight);
    visitor("FeetMountForce", FeetMountForce);
    visitor("isCameraFollowingMode", isCameraFollowingMode);
    visitor("aprMoveLerpVal", aprMoveLerpVal);
}

void APRController::Update() {
    CenterOfMass();
}

// The owner is stored first because both later steps read it: PlayerSetup picks the walking style
// from its table row, and UpdateRotationMatrix takes its position root.
void APRController::Init(Role* owner) {
    RemoveRecoilForceAction = Framework::Bind<&APRController::RemoveRecoilForce>(this);
    role_ = owner;
    PlayerSetup();
    UpdateRotationMatrix();
}

void APRController::PlayerSetup() {
    const auto boneObject = [this](int index) -> engine::GameObject* {
        switch (index) {
        case Const::RootIdx:
            return Root.get();
        case Const::BodyIdx:
            return Body.get();
        case Const::HeadIdx:
            return Head.get();
        case Const::UpperRightArmIdx:
            return UpperRightArm.get();
        case Const::LowerRightArmIdx:
            return LowerRightArm.get();
        case Const::UpperLeftArmIdx:
            return UpperLeftArm.get();
        case Const::LowerLeftArmIdx:
            return LowerLeftArm.get();
        case Const::UpperRightLegIdx:
            return UpperRightLeg.get();
        case Const::LowerRightLegIdx:
            return LowerRightLeg.get();
        case Const::UpperLeftLegIdx:
            return UpperLeftLeg.get();
        case Const::LowerLeftLegIdx:
            return LowerLeftLeg.get();
        case Const::RightFootIdx:
            return RightFoot.get();
        case Const::LeftFootIdx:
            return LeftFoot.get();
        case Const::RightHandIdx:
            // The hands are held as components, not as objects like the other bones, so the object
            // has to be fetched behind a null check.
            return RightHand ? RightHand->gameObject() : nullptr;
        case Const::LeftHandIdx:
            return LeftHand ? LeftHand->gameObject() : nullptr;
        case Const::Neck1:
            return Neck1.get();
        case Const::Neck2:
            return Neck2.get();
        default:
            return nullptr;
        }
    };
    APR_Parts.clear();
    for (int index : kSetupOrder) {
        engine::GameObject* bone = boneObject(index);
        APRPartHolder* part = bone ? bone->GetComponent<APRPartHolder>() : nullptr;
        if (bone && !part) {
            engine::Log::Error("APRController: bone " + bone->name + " of " + gameObject()->name +
                               " has no APRPartHolder");
        }
        // A missing bone still gets an entry, holding null. The map therefore has an entry for all
        // 17 indices, which lets a loop from 0 to GetAPRPartCount reach each bone.
        APR_Parts[index] = part;
    }
    // A separate pass, so that the map is complete before the first bone is initialised.
    for (int index : kSetupOrder) {
        if (APRPartHolder* part = GetBodyPart(index)) {
            part->Init(index);
        }
    }
    // Running the set-up again destroys the earlier players, and their destructors remove any
    // frame countdown still pending.
    animPlayers.clear();
    for (APRAnimType type : {APRAnimType::Normal, APRAnimType::Atk}) {
        animPlayers[type] = std::make_unique<APRAnimPlayer>(type, this);
    }
    SetWalkingConfig();
}

void APRController::SetWalkingConfig() {
    const StaticData::SDRole* sdRole = role() ? role()->sdRole : nullptr;
    if (!sdRole) {
        return;
    }
    // Any other walking type leaves walkingConfig as it was, which is null on the first set-up.
    // The fighter then still moves and turns, but takes no steps.
    switch (sdRole->walkingType) {
    case 3:
        walkingConfig = std::make_unique<WolfWalking>(this);
        break;
    case 2:
        walkingConfig = std::make_unique<NormalWalking>(this);
        break;
    case 1:
        walkingConfig = std::make_unique<RoosterWalking>(this);
        break;
    default:
        break;
    }
}

// Captures the frame AimAlong works in: the matrix from world space into the root's parent space,
// and the root's local rotation at this moment. Both stay fixed until the next call, so they
// describe the parent as it stood then.
void APRController::UpdateRotationMatrix() {
    const engine::Transform* root = role() ? role()->rCurPosRoot.get() : nullptr;
    if (!root) {
        return;
    }
    const engine::Transform* parent = root->parent();
    rotationMatrix = parent ? parent->worldToLocalMatrix() : glm::mat4(1);
    startRotation = root->localRotation();
}

void APRController::OnGameStart() {
    canMove = true;
    canWalking = true;
    _parachuteRatio = 1;
}

void APRController::OnUpdate() {}

// The order matters. PlayerMovement sets the WalkForward flag that Walking relies on later in the
// step, and the pose reset runs after walking, turning and animation pushes, so it overrides joint
// targets written earlier for its bones. The hit and recoil impulses come after the velocity has
// been written.
void APRController::OnFixedUpdate() {
    if (useControls && GetBodyPart(Const::RootIdx)) {
        PlayerMovement();
        if (engine::Rigidbody* rootRigid = RootRigid()) {
            // While canMove is off this writes zero, the vertical part included, so the root
            // carries no speed over from earlier steps.
            rootRigid->SetVelocity(moveVelocity);
        }
    }
    if (walkingConfig) {
        walkingConfig->ResetWalking();
    }
    if (GetBodyPart(Const::RootIdx)) {
        GroundCheck();
    }
    if (useControls) {
        Walking();
        PlayerRotation();
        for (auto& [type, player] : animPlayers) {
            player->OnFixedUpdate();
        }
    }
    ResetPlayerPose();
    if (role() && role()->beHit) {
        AddHitForce();
    }
    if (recoiling) {
        // The fade is per physics step and comes before the push: a force of 100 with a factor of
        // 0.9 pushes with 90, then 81, then 72.9.
        recoilForceValue *= std::clamp(recoilInterpol, 0.0f, 1.0f);
        if (engine::Rigidbody* rootRigid = RootRigid()) {
            rootRigid->AddForce(recoilForceDir * recoilForceValue, engine::ForceMode::Impulse);
        }
    }
}

// Ends the recoil together with its countdown and drops the speed buffs, so neither carries over
// into a later life.
void APRController::OnDead() {
    RemoveRecoilForce({});
    ResetAllSpeed();
}

void APRController::SetMoveDir(const glm::vec3& dir) {
    const glm::vec3 direction = MathUtil::Normalize(dir);
    const RoleCamera* roleCamera = role() ? role()->rCamera.get() : nullptr;
    const engine::Camera* camera = roleCamera ? roleCamera->mCamera.get() : nullptr;
    if (isCameraFollowingMode && camera) {
        // The w of 0 turns the direction without adding the camera's position. A tilted camera
        // leaves a vertical part in the result, which the users of moveDirection flatten away.
        moveDirection = glm::vec3(camera->transform()->localToWorldMatrix() * glm::vec4(direction, 0));
    } else {
        moveDirection = direction;
    }
}

bool APRController::isMoveInputing() const {
    const RoleInput* input = role() ? role()->rInput.get() : nullptr;
    return input && !input->IsMoveInputZero();
}

void APRController::SetCanMove(bool move, bool isForce) {
    const Role* owner = role();
    // A rider goes where its mount goes; getting off clears the mount before it asks to move again.
    const bool riding = owner && owner->rRider && owner->rRider->IsRiding();
    // Only an unforced request to start moving can be refused, when the fighter is being hit or is
    // riding. Stopping, or passing isForce, takes effect at once.
    if (!isForce && move && owner && (owner->beHit || riding)) {
        return;
    }
    canMove = move;
}

void APRController::SetCanWalking(bool walking) {
    canWalking = walking;
}

// The request is used once: PlayerRotation clears it after aiming along it. A zero vector stays
// zero and falls under the minimum length, so it asks for nothing.
void APRController::SetLookRotation(const glm::vec3& forward) {
    requireLookForward = MathUtil::Normalize(forward);
}

void APRController::ResetLookRotation() {
    requireLookForward = glm::vec3(0);
}

void APRController::SetOnlyRequireRotation(bool onlyRotation) {
    onlyRequireRotation = onlyRotation;
}

// Writes the joint's target directly, without the gradual turn. PlayerRotation continues from this
// value on its next run, and while movement is allowed it eases back toward the stored
// targetRotation.
void APRController::SetRotation(const glm::vec3& eulerDegrees) {
    const APRPartHolder* root = GetBodyPart(Const::RootIdx);
    if (root && root->joint) {
        root->joint->targetRotation = engine::Transform::Euler(eulerDegrees);
    }
}

glm::vec3 APRController::TransferRotationDir() const {
    return MathUtil::Normalize(Flat(moveDirection));
}

// In the air a gm value above 0 wins over the designer constant. When the constant is missing the
// current value is returned, so ResetAprMoveVal then changes nothing but logs the error.
float APRController::GetAprMoveVal(bool inAir) const {
    if (inAir) {
        if (const GM* gm = GetGM(); gm && gm->aprConiVal > 0) {
            return gm->aprConiVal;
        }
    }
    const char* key = inAir ? kAirAprMove : kFloorAprMove;
    if (auto value = StaticData::SDConstant::GetFloat(key)) {
        return *value;
    }
    engine::Log::Error(std::string("APRController: no designer constant ") + key);
    return aprMoveLerpVal;
}

void APRController::ResetAprMoveVal(bool inAir) {
    aprMoveLerpVal = GetAprMoveVal(inAir);
}

int APRController::hrzontalSpeed() const {
    const Role* owner = role();
    if (!owner) {
        return 0;
    }
    // A rooster falls without a parachute: steered at the drop-in speed through the whole fall it
    // drifts far past the rim, so it drops straight onto the spot its spawn or rebirth chose.
    if (owner->rType == RoleType::LitAnimal) {
        return 0;
    }
    const bool home = Main::CurGameType() == GameType::Home;
    if (const GM* gm = GetGM(); home && gm && gm->homeEatCoinHrzSpeed > 0) {
        return gm->homeEatCoinHrzSpeed;
    }
    // realControll is tested before the game type, so a fighter without it uses the AI key in the
    // Home game as well. A missing constant gives 0, which means no sideways steering during the
    // fall.
    const char* key = !owner->realControll ? kAIFallingHrztalSpeed
                      : home               ? Const::RoleLeafingHrztalSpeed
                                           : Const::RoleFallingHrztalSpeed;
    return StaticData::SDConstant::GetInt(key).value_or(0);
}

int APRController::verticalSpeed() const {
    if (!role()) {
        return 0;
    }
    const bool home = Main::CurGameType() == GameType::Home;
    if (const GM* gm = GetGM(); home && gm && gm->homeEatCoinVtcSpeed > 0) {
        return gm->homeEatCoinVtcSpeed;
    }
    const char* key = home ? Const::RoleLeafingVerticalSpeed : Const::RoleFallingVerticalSpeed;
    return StaticData::SDConstant::GetInt(key).value_or(0);
}

float APRController::SpeedMulti() const {
    return Framework::MathUtil::StackMultipliers(speedBuffs);
}

// Buffs are kept by key: setting a key again replaces its multiplier and does not stack with the
// old one, while different keys are combined by SpeedMulti.
void APRController::SetSpeedBuff(const std::string& key, float multi) {
    speedBuffs[key] = multi;
}

void APRController::RemoveSpeedBuff(const std::string& key) {
    speedBuffs.erase(key);
}

void APRController::ResetAllSpeed() {
    speedBuffs.clear();
}

// Only sets the goal; PlayerMovement lowers the ratio while the fighter is leafing. From 1 down to
// 0.3 at 1.1 per second takes about 0.64 s.
void APRController::BeginParachute() {
    _beginParachute = true;
    _targetParachuteRatio = kParachuteTargetRatio;
}

void APRController::StopParachute() {
    _beginParachute = false;
    _parachuteRatio = 1;
}

float APRController::KnockBackLevelFactor(int weaponLvl) {
    // The level step is whole: only level 1 keeps the full force.
    const int levelsBelowTop = kMaxWeaponLevel - weaponLvl;
    // The division is between integers. Level 1 gives 12 / 12 = 1 and a factor of 1, level 2 gives
    // 11 / 12 = 0 and a factor of 0.8, and level 13 gives 0.8 too.
    return static_cast<float>(levelsBelowTop / (kMaxWeaponLevel - 1)) * (1 - kMinLevelFactor) +
           kMinLevelFactor;
}

float APRController::BulletImpulseFactor(float distance, float disImpulse) {
    if (disImpulse <= 0) {
        return 1;
    }
    // The force fades with the square of the distance flown: with a disImpulse of 10, a bullet
    // keeps 0.75 of it at distance 5 and nothing from 10 on. A disImpulse of 0 or less, handled
    // above, turns the fade off.
    const float t = std::clamp(distance / disImpulse, 0.0f, 1.0f);
    return 1 - t * t;
}

// Sets up the knock-back and gives its first push; OnFixedUpdate repeats the push while the role's
// beHit is set. An absorbed hit still stops movement and animations, but returns before a new
// direction or force is worked out.
void APRController::OnStartHit(AttackInfo info, bool addForce) {
    hitInfo = info;
    canMove = false;
    QuitPlayAnims();
    if (info.absorped) {
        return;
    }
    glm::vec3 flat = Flat(info.hitDir);
    // These hits push the victim away from the point of impact, so the direction is rebuilt from
    // that point to the victim's root. Other hits keep the direction they came with.
    const bool pushedFromHitPoint = info.hitObjType == HitObjType::Weapon ||
                                    info.hitObjType == HitObjType::Shield ||
                                    info.bulletHitType == BulletHitType::Boom;
    if (pushedFromHitPoint) {
        const Role* victim = info.victim ? info.victim.get() : role();
        const engine::Transform* victimRoot = victim ? victim->rCurPosRoot.get() : nullptr;
        flat = victimRoot ? Flat(victimRoot->position() - info.hitPoint) : glm::vec3(0);
    }
    // The offset replaces the vertical part before normalising, so the lift depends on the flat
    // length: (2, 0, 0) with an offset of 1 becomes about (0.89, 0.45, 0), while a longer flat
    // part would tilt less.
    hitDir = MathUtil::Normalize(glm::vec3(flat.x, info.hitYOffset, flat.z));
    // The level is that of this fighter's own weapon, so a better weapon weakens the knock-back
    // its holder takes.
    hitForce = info.hitForce * KnockBackLevelFactor(WeaponLevel());
    if (!info.bulletId.empty()) {
        const StaticData::SDBullet* bullet = StaticData::SDBullet::GetData(info.bulletId);
        if (bullet) {
            hitForce *= BulletImpulseFactor(glm::distance(info.hitPoint, info.startPos), bullet->disImpulse);
        }
    }
    // The hit still goes through AddHitForce, but a force of 0 stays 0 however often it is scaled,
    // so no later step pushes either.
    if (!addForce) {
        hitForce = 0;
    }
    AddHitForce();
}

// A new recoil replaces the running one; forces do not add up. The direction is used as given, so
// its length scales the push.
void APRController::AddRecoilForce(const glm::vec3& dir, float forceValue, float recoilTime, float interpol) {
    recoilForceValue = forceValue;
    recoilForceDir = dir;
    recoilInterpol = interpol;
    recoiling = true;
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    if (countdowns) {
        // Without this removal, the earlier recoil's countdown would fire during the new recoil
        // and cut it short.
        countdowns->Remove(recoilForceCDIdx);
        recoilForceCDIdx = countdowns->Regist(recoilTime, RemoveRecoilForceAction);
    }
}

void APRController::RemoveRecoilForce(const std::any&) {
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        countdowns->Remove(recoilForceCDIdx);
    }
    recoilForceCDIdx = -1;
    recoiling = false;
}

// Each bone with a body receives the full force, so the total on the fighter grows with the number
// of bones.
void APRController::AddForce(const glm::vec3& force, engine::ForceMode mode) {
    ForEachPart([&](APRPartHolder& part) {
        if (part.rigid) {
            part.rigid->AddForce(force, mode);
        }
    });
}

void APRController::RequireResetPose() {
    ResetPose = true;
}

void APRController::SetPosition(const glm::vec3& position) {
    if (!Root) {
        return;
    }
    // Each bone goes to the given point plus its resting offset from the root, which moves the
    // whole ragdoll and undoes any stretch between bones. Bone rotations are left alone.
    ForEachPart([&](APRPartHolder& part) {
        part.transform()->SetPosition(position + part.defaultConfig.defaultPosRootOffset);
    });
    CenterOfMass();
}

void APRController::ResetAllAPRPart() {
    ForEachPart([](APRPartHolder& part) {
        part.ResetAllToDefault();
        // The bare offset is used as the position, with no base point added. SetPosition is the
        // call that brings the fighter to a chosen place.
        part.transform()->SetPositionAndRotation(part.defaultConfig.defaultPosRootOffset,
                                                 part.defaultConfig.defaultRotation);
    });
}

void APRController::SetAllVelocityZero() {
    ForEachPart([](APRPartHolder& part) {
        if (part.rigid) {
            part.rigid->SetVelocity(glm::vec3(0));
        }
    });
}

// Stops the root alone; the limbs keep their own speed, unlike with SetAllVelocityZero.
void APRController::SetSingleVelocityZero() {
    if (engine::Rigidbody* rootRigid = RootRigid()) {
        rootRigid->SetVelocity(glm::vec3(0));
    }
}

void APRController::SetGravityIsOn(bool isOn) {
    ForEachPart([isOn](APRPartHolder& part) {
        if (part.rigid) {
            part.rigid->SetUseGravity(isOn);
        }
    });
}

void APRController::SetForceIsOn(bool isOn) {
    ForEachPart([isOn](APRPartHolder& part) {
        if (!part.rigid) {
            return;
        }
        // Switching off also stops the bones. Switching on restores gravity only, and the earlier
        // speed does not come back.
        if (!isOn) {
            part.rigid->SetVelocity(glm::vec3(0));
        }
        part.rigid->SetUseGravity(isOn);
    });
}

void APRController::SetMass(float multi) {
    ForEachPart([multi](APRPartHolder& part) {
        if (part.rigid) {
            // Scales from the initial mass, not the current one, so repeated calls do not build
            // up: a factor of 2 given twice is still double, and 1 restores the original.
            part.rigid->SetMass(part.defaultConfig.initMass * multi);
        }
    });
}

void APRController::SetRoleLayer(int layer) {
    ForEachPart([layer](APRPartHolder& part) { part.gameObject()->SetLayer(layer); });
}

void APRController::ResetRoleLayer() {
    ForEachPart([](APRPartHolder& part) { part.gameObject()->SetLayer(part.defaultConfig.defaultLayer); });
}

void APRController::FrezzeMove() {
    if (engine::Rigidbody* rootRigid = RootRigid()) {
        rootRigid->SetConstraints(engine::RigidbodyConstraints::FreezePosition);
    }
}

APRPartHolder* APRController::GetBodyPart(int index) const {
    const auto found = APR_Parts.find(index);
    return found == APR_Parts.end() ? nullptr : found->second.get();
}

int APRController::GetAPRPartCount() const {
    return static_cast<int>(APR_Parts.size());
}

// Swaps the part of an index that PlayerSetup has already entered; any other index is ignored. The
// new part is stored as it is, without a call to its Init.
void APRController::SetBodyPart(int index, APRPartHolder* part) {
    if (auto found = APR_Parts.find(index); found != APR_Parts.end()) {
        found->second = part;
    }
}

void APRController::StartPlayAnim(APRAnimType type, const PhysicsAnim* anim) {
    // Players exist for the Normal and Atk channels once PlayerSetup has run. A request for any
    // other channel is dropped silently.
    if (auto found = animPlayers.find(type); found != animPlayers.end()) {
        found->second->StartPlayAnim(anim);
    }
}

void APRController::QuitPlayAnim(APRAnimType type) {
    if (auto found = animPlayers.find(type); found != animPlayers.end()) {
        found->second->QuitPlayAnim();
    }
}

void APRController::QuitPlayAnims() {
    for (auto& [type, player] : animPlayers) {
        player->QuitPlayAnim();
    }
}

// Stores the goal only. Sizes follow curScaleMulti, which UpdateScale reads and this call does not
// touch.
void APRController::SetScale(float multi, float interpol) {
    targetScaleMulti = multi;
    targetScaleInterpol = interpol;
}

// Enlarges the root and body while dividing box height and sphere radius by the same factor. At a
// scale of 2, a box of height 1 gets a local height of 0.5, which a transform doubled in size
// brings back to 1. Working from the initial sizes keeps repeated calls from piling up, and
// curScaleMulti must not be 0.
void APRController::UpdateScale() {
    ForEachPart([this](APRPartHolder& part) {
        if (part.boxCol) {
            const glm::vec3 size = part.boxCol->size();
            part.boxCol->SetSize({size.x, part.initBoxColScale.y / curScaleMulti, size.z});
        } else if (part.sphereCol) {
            part.sphereCol->SetRadius(part.initSphereColRadius / curScaleMulti);
        }
    });
    for (int index : {Const::RootIdx, Const::BodyIdx}) {
        if (APRPartHolder* part = GetBodyPart(index)) {
            part->transform()->SetLocalScale(part->initScale * curScaleMulti);
        }
    }
}

void APRController::Walking() {
    if (canMove && canWalking && walkingConfig) {
        walkingConfig->Walking();
    }
}

void APRController::ResetWalkCycle() {
    if (walkingConfig) {
        walkingConfig->ResetWalking();
    }
}

void APRController::PlayerMovement() {
    if (!canMove) {
        moveVelocity = glm::vec3(0);
    } else {
        const engine::Rigidbody* rootRigid = RootRigid();
        const glm::vec3 velocity = rootRigid ? rootRigid->velocity() : glm::vec3(0);
        const glm::vec3 direction = MathUtil::Normalize(Flat(moveDirection));
        glm::vec3 target;
        if (role() && role()->isLeafing) {
            if (_beginParachute && _parachuteRatio > _targetParachuteRatio) {
                _parachuteRatio -= kParachuteFallRate * engine::Time::fixedDeltaTime();
            }
            // The ratio slows drift and descent alike: at 0.3, a vertical speed of 10 becomes a
            // steady fall of 3. This replaces the body's own vertical speed.
            target = direction * (static_cast<float>(hrzontalSpeed()) * _parachuteRatio) * SpeedMulti() +
                     kUp * (-static_cast<float>(verticalSpeed()) * _parachuteRatio);
        } else {
            // Passing the body's vertical speed through lets gravity act on it undisturbed, since
            // mixing a value with itself changes nothing.
            target = direction * moveSpeed * SpeedMulti() + kUp * velocity.y;
        }
        // Closes a fixed share of the gap on each physics step: with 0.2, a start from rest toward
        // speed 5 gives 1, then 1.8, then 2.44. A value of 1 reaches the target at once, and 0
        // ignores the input.
        moveVelocity = glm::mix(velocity, target, std::clamp(aprMoveLerpVal, 0.0f, 1.0f));
    }
    const bool walking = canMove && isMoveInputing();
    if (RoleStateAnim* stateAnim = StateAnim()) {
        stateAnim->isWalking = walking;
    }
    if (walkingConfig) {
        walkingConfig->WalkForward = walking;
    }
}

// Needs a root part, which the caller has checked. With a balanceHeight of 1, ground at 0.8 lands
// the fighter, ground at 2 only updates the ground point and leaves InAir as it was, and no ground
// within 3 puts it in the air. The middle band keeps the state from flickering at the edge.
void APRController::GroundCheck() {
    const APRPartHolder* root = GetBodyPart(Const::RootIdx);
    Role* owner = role();
    const glm::vec3 origin = root->transform()->position();
    const GroundMasks masks = GetGroundMasks();
    engine::RaycastHit hit;
    bool lastRayHit = engine::Physics::Raycast(origin, -kUp, &hit, kGroundRayBalanceHeights * balanceHeight,
                                               masks.groundAndWall);
    if (lastRayHit) {
        if (glm::distance(hit.point, origin) < balanceHeight) {
            InAir = false;
            if (owner) {
                owner->OnGround(hit.collider->gameObject()->layer());
                if (RoleStateAnim* stateAnim = StateAnim()) {
                    stateAnim->SetIsInAir(false);
                }
                if (owner->isLeafing) {
                    OnFirstLanded();
                }
            }
        }
        if (owner) {
            owner->SetGroundPoint(hit.point);
        }
    } else {
        // With no ground below, a shorter ray looks for another fighter underfoot. Such a hit is
        // passed to the owner, but the fighter still counts as in the air.
        lastRayHit = engine::Physics::Raycast(origin, -kUp, &hit, balanceHeight, masks.role);
        InAir = true;
        if (RoleStateAnim* stateAnim = StateAnim()) {
            stateAnim->SetIsInAir(true);
        }
    }
    if (owner) {
        owner->GroundCheck(lastRayHit ? &hit : nullptr);
    }
}

// Called only when an owner exists and is still leafing, so role() needs no check. EndLeafing
// comes first, then the root loses the speed of the drop.
void APRController::OnFirstLanded() {
    role()->EndLeafing();
    SetSingleVelocityZero();
    role()->OutGround();
}

void APRController::PlayerRotation() {
    const APRPartHolder* root = GetBodyPart(Const::RootIdx);
    if (!root || !root->joint) {
        return;
    }
    engine::ConfigurableJoint* joint = root->joint;
    if (canMove || onlyRequireRotation) {
        // Move input wins over a facing request, which then waits until the input stops.
        // onlyRequireRotation turns this round: input is ignored, and requests are followed even
        // while canMove is off.
        if (isMoveInputing() && !onlyRequireRotation) {
            AimAlong(moveDirection);
        } else if (glm::length(requireLookForward) > kMinLookRequestLength) {
            AimAlong(requireLookForward);
            requireLookForward = glm::vec3(0);
        }
    } else {
        // Adopting the joint's present target makes the blend below a no-op, and no stale turn
        // resumes once movement is allowed again.
        targetRotation = joint->targetRotation;
    }
    // A turnSpeed of 10 at a 0.02 s step covers 0.2 of the remaining turn. The clamp keeps the
    // factor in the range glm::lerp requires, and the result is normalised because a linear blend
    // shortens the quaternion.
    const float factor = std::clamp(turnSpeed * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
    joint->targetRotation = glm::normalize(glm::lerp(joint->targetRotation, targetRotation, factor));
}

// Needs a root part with a joint, which PlayerRotation has checked. The direction is flattened so
// the fighter stays upright, moved into the root's parent space, and converted to a joint target
// relative to startRotation. A purely vertical direction flattens to zero and yields the identity
// look.
void APRController::AimAlong(const glm::vec3& direction) {
    const glm::vec3 flat = MathUtil::Normalize(Flat(direction));
    const glm::vec3 forward = glm::vec3(rotationMatrix * glm::vec4(flat, 0));
    const glm::vec3 up = glm::vec3(rotationMatrix * glm::vec4(kUp, 0));
    const glm::quat look = LookRotation(forward, up);
    targetRotation = CfgJointExtension::GetTargetRotation(GetBodyPart(Const::RootIdx)->joint, look,
                                                          startRotation, engine::Space::Self);
}

// RequireResetPose only raises the flag; the reset happens once, in the next physics step, and
// lowers it again.
void APRController::ResetPlayerPose() {
    if (!ResetPose) {
        return;
    }
    for (int index : kPoseResetBones) {
        const APRPartHolder* part = GetBodyPart(index);
        if (part && part->joint) {
            part->joint->targetRotation = part->defaultConfig.targetRotation;
        }
    }
    ResetPose = false;
}

// The force shrinks before it is applied, so even the first push from OnStartHit is reduced: 100
// with a hitForceDecrease of 0.9 pushes with 90, then 81. A factor of 1 keeps the force constant,
// and 0 cancels the knock-back.
void APRController::AddHitForce() {
    hitForce *= std::clamp(hitInfo.hitForceDecrease, 0.0f, 1.0f);
    if (engine::Rigidbody* rootRigid = RootRigid()) {
        rootRigid->AddForce(hitDir * hitForce, engine::ForceMode::Impulse);
    }
}

// Averages bone positions weighted by mass: 3 units of mass at height 1 and 1 unit at height 2 put
// the centre at 1.25. Without any mass the last point stays, which also avoids dividing by zero.
void APRController::CenterOfMass() {
    glm::vec3 weighted(0);
    float totalMass = 0;
    for (int index : Const::CalMassPartIdx) {
        const APRPartHolder* part = GetBodyPart(index);
        if (part && part->rigid) {
            weighted += part->rigid->mass() * part->transform()->position();
            totalMass += part->rigid->mass();
        }
    }
    if (totalMass <= 0) {
        return;
    }
    CenterOfMassPoint = weighted / totalMass;
    if (engine::Transform* marker = COMP.get()) {
        marker->SetPosition(CenterOfMassPoint);
    }
}

RoleStateAnim* APRController::StateAnim() const {
    return role() ? role()->rStateAnim.get() : nullptr;
}

engine::Rigidbody* APRController::RootRigid() const {
    const APRPartHolder* root = GetBodyPart(Const::RootIdx);
    return root ? root->rigid : nullptr;
}

// A fighter without a weapon counts as level 1 and so takes the full knock-back.
int APRController::WeaponLevel() const {
    const Role* owner = role();
    return owner && owner->rWeapon ? owner->rWeapon->GetWeaponLvl() : 1;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::APRController)
