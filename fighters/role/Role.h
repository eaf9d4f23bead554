#pragma once

#include "fighters/role/AttackInfo.h"
#include "fighters/role/GodHandType.h"
#include "fighters/role/RoleType.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class Collider;
class Material;
class Rigidbody;
class Transform;
struct Collision;
struct RaycastHit;
} // namespace engine

namespace StaticData {
class SDMainRole;
class SDRole;
} // namespace StaticData

namespace Zor {

class APRController;
class BaseItem;
class BaseRoleHandler;
class CoinPusherPlus;
class GodHand;
class MainCamera;
class Player;
class RoleAI;
class RoleBonusCoinPlus;
class RoleBottom;
class RoleCamera;
class RoleDress;
class RoleInput;
class RoleRider;
class RoleShield;
class RoleStateAnim;
class RoleView;
class RoleWeapon;
class UINamePanelHandler;

// A character: the hub through which every other part reaches it. It finds and initialises the
// character's parts, holds the life-cycle flags the rules test, raises the character's events and runs
// its frame and physics steps in a fixed order.
class Role : public engine::Behaviour {
public:
    static constexpr int maxBuffCount = 2;

    Role();
    ~Role() override;

    void Fields(engine::FieldVisitor& visitor) override;

    virtual void Init(RoleType type, const std::string& roleID);
    virtual void OnUpdate();
    virtual void OnFixedUpdate();
    virtual void OutSide();
    virtual void OnEndBeHit(const std::any& obj);
    virtual void OnStartBeHit(AttackInfo info, bool addForce);
    virtual bool CanBeHit(Role* attacker);
    virtual void GetItem(BaseItem* item);

    void StartUpdate();
    void StopUpdate();
    bool CanPickUpWeapon() const;
    bool CanPickUpItem() const;
    void OnTouchOtherRole(const engine::Collision& contact, Role* other);
    void OnOtherRoleTriggerEnter(engine::Collider* collider, Role* other);
    void OnOtherRoleTriggerLeave(engine::Collider* collider, Role* other);
    void OnEndAtk();
    void SetBodyCollider(bool enabled);
    void OnGround(int groundLayer);
    void GroundCheck(const engine::RaycastHit* hit);
    void SetGroundPoint(const glm::vec3& point);
    void CheckInput();
    void CheckLongStanding();
    void ResetInputCheckValue();
    void StartGodHand(const std::any& obj);
    void GenerGodHand(GodHandType type);
    void ResetNearWall(const std::any& obj);
    void OnWallCDCallback(const std::any& obj);
    void OnRoleCDCallback(const std::any& obj);
    void SetLongStanding(const std::any& obj);

    // The drop-in's end and the landing kick, called by the ragdoll at the first landing.
    void EndLeafing();
    void OutGround();

    bool BeHit() const { return beHit; }
    // Where head-up widgets and the name label are placed: above the ground marker.
    glm::vec3 headUIPos() const;
    glm::vec3 nameUIPos() const;

    RoleType rType = RoleType::Null;
    // The character's static row; null for an empty or unknown id, which leaves the character inert.
    const StaticData::SDRole* sdRole = nullptr;
    const StaticData::SDMainRole* sdMainRole = nullptr;
    // The ragdoll's Root bone: the character's position and facing in every query.
    engine::Ref<engine::Transform> rCurPosRoot;
    engine::Ref<RoleWeapon> rWeapon;
    engine::Ref<RoleInput> rInput;
    engine::Ref<RoleAI> rAI;
    engine::Ref<RoleView> rView;
    engine::Ref<APRController> apr;
    engine::Ref<RoleStateAnim> rStateAnim;
    engine::Ref<RoleCamera> rCamera;
    engine::Ref<RoleRider> rRider;
    engine::Ref<RoleBottom> rBottom;
    engine::Ref<RoleDress> rDress;
    engine::Ref<RoleBonusCoinPlus> rBonusCoin;
    BaseRoleHandler* rHandler = nullptr;
    bool isInit = false;
    // Steered by the device's user.
    bool realControll = false;
    // Dropping in.
    bool isLeafing = false;
    // A hit reaction is running.
    bool beHit = false;
    bool IsDead = false;
    bool IsOutside = false;
    // Has stood without move input for 2 s in an arena battle.
    bool longStanding = false;
    // The last ground ray hit the ground layer.
    bool isOnGround = false;
    // No ground contact yet since set-up.
    bool neverOnGround = false;
    // Held by another character's suction weapon.
    bool absorped = false;
    // Stunned.
    bool halo = false;
    // Held by a player slot, the user's or a computer's.
    bool controlledByPlayer = false;
    // Shield raised.
    bool inDefense = false;
    // Frame and physics steps suspended.
    bool lockUpdate = false;
    // The controlling player slot; -1 when none.
    int32_t playerIdx = -1;
    int32_t curHP = 0;
    int32_t killCount = 0;
    int32_t mapBuffCount = 0;
    int32_t resumeDefenseCount = 0;
    float curEnergy = 0;
    // Last point hit by the ragdoll's ground ray.
    glm::vec3 groundPoint{0};
    // The camera rig this character's camera parts drive; set on the template.
    engine::Ref<MainCamera> mainCamera;
    // The anchor the kill camera frames; set on the template.
    engine::Ref<engine::Transform> hitCameraTrans;
    engine::Ref<engine::BoxCollider> bodyCollider;
    // The rigid body on the character's own object.
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<Role> lastBeHitRole;
    engine::Ref<CoinPusherPlus> coinPusherPlus;
    // The rescue hand now working on this character, if any.
    engine::Ref<GodHand> godHand;
    // The material of every skinned-mesh renderer below the character.
    std::vector<engine::Material*> mats;

    Framework::MulticastAction<float> ChangeEnergyAction;
    Framework::MulticastAction<Role*> HitTargetAction;
    Framework::MulticastAction<> FirstStartBigMoveAction;
    Framework::MulticastAction<> FirstEndBigMoveAction;
    Framework::MulticastAction<> DeadAction;
    Framework::MulticastAction<Player*> StartCtrlByPlayerAction;
    Framework::MulticastAction<Player*> LeavePlayerCtrlAction;
    Framework::MulticastAction<const AttackInfo&> AtkSuccessAction;
    Framework::MulticastAction<> StartHaloAction;
    Framework::MulticastAction<> EndHaloAction;
    Framework::MulticastAction<BaseItem*> EatItemAction;
    // Countdown callbacks bound to this character at set-up, so none fires after it is gone.
    Framework::CountdownCallback EndBeHitAction;
    Framework::CountdownCallback EndHaloCDAction;
    Framework::CountdownCallback ResetNearWallAction;
    Framework::CountdownCallback StartGodHandAction;
    Framework::CountdownCallback OnWallAction;
    Framework::CountdownCallback OnRoleAction;
    Framework::CountdownCallback LongStandingAction;

    std::string roleName;
    // Game time at which the last hit started.
    float lastBeHitTime = 0;
    int32_t hitCDIdx = -1;
    int32_t haloCDIdx = -1;
    float defenseTimer = 0;
    float defenseTime = 0;
    float defenseEndTime = 0;
    float defenseInterval = 0;
    engine::Ref<RoleShield> rShield;
    UINamePanelHandler* namePanelHandler = nullptr;
    // Root position and flat facing when the moving-in-place check last restarted.
    glm::vec3 startMovePos{0};
    glm::vec3 startMoveDir{0};
    // Root position when the near-edge check last restarted.
    glm::vec3 nearEdgeStartMovePos{0};
    float nearMovePosTime = 0;
    float nearEdgeNotMoveTime = 0;
    float lowerPosTime = 0;
    // Colliders that ResetNearWall makes solid again.
    std::array<engine::Ref<engine::Collider>, 30> nearMoveWalls;
    int32_t nearWallsCount = 0;
    int32_t startMoveCDIdx = -1;
    // The ground ray stands on a wall; the on-wall countdown runs.
    bool OnWall = false;
    int32_t onWallCDIdx = -1;
    // The ground ray stands on another character; the on-role countdown runs.
    bool startOnRoleCheck = false;
    int32_t onRoleCDIdx = -1;
    // The stand-still countdown runs.
    bool startStanding = false;
    int32_t longstandingCDIdx = -1;
};

} // namespace Zor
