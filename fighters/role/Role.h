#pragma once

#include "fighters/role/AttackInfo.h"
#include "fighters/role/GodHandType.h"
#include "fighters/role/MainRoleWeaponSource.h"
#include "fighters/role/MapItemCDData.h"
#include "fighters/role/MapItemEffectType.h"
#include "fighters/role/RoleType.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"
#include "game/pools/EftPoolParam.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <any>
#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class BoxCollider;
class Camera;
class Collider;
class Material;
class Rigidbody;
class Transform;
class Collision;
struct RaycastHit;
class Task;
} // namespace engine

namespace StaticData {
class SDMainRole;
class SDRole;
class SDWeapon;
} // namespace StaticData

namespace Zor {

class APRController;
class AdsMgr;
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
class Weapon;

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

    // The display name: the row's fixed name, the user's stored name, or a random one for a computer slot.
    void InitName();
    // Resets the character for a new game and starts its drop-in.
    void OnGameStart();
    // The drop-in: gravity off, weapons down, the camera pulled to its drop-in pose.
    void StartLeafing();
    // The drop-in's end and the landing kick, called by the ragdoll at the first landing.
    void EndLeafing();
    void OutGround();
    // Death: ends the drop-in, the hit and the shield, stops every timed state and tells the slot.
    void OnDie();
    // The coin round has ended.
    void OnBattleEnd();
    // Gives a fighter its first weapon of the game.
    void SetMainRoleWeapon();
    // The id of the weapon this fighter enters the game with, from the game and the user's archives.
    std::string ChooseMainRoleWeaponID() const;
    static std::string ChooseMainRoleWeaponID(const StaticData::SDRole* row, bool isSelf, int32_t slotIdx,
                                              const MainRoleWeaponSource& source);
    // Makes the ground weapon of that id and picks it up; null for an empty or unknown id.
    Weapon* GenerWeapon(const std::string& id);
    // Hands a computer fighter's reusable weapon back to the arena.
    void RebirthWeapon();
    // A fallen computer fighter scatters its slot's diamonds toward the arena centre.
    void OutDiamond();
    // The flat unit direction from the arena edge point nearest the Root (at height 0) back to the
    // arena's centre, with that edge point; false, and nothing set, without an arena or a Root.
    bool GetEdgeInwardDir(glm::vec3& edgePoint, glm::vec3& inward) const;
    // How many diamonds a fallen fighter scatters whose slot holds that many.
    static int DiamondScatterCount(int slotDiamonds, bool doubled);
    // The flat directions of a fan of n diamonds centred on dir: 20 degrees a diamond, 120 at most.
    static std::vector<glm::vec3> DiamondFanDirs(const glm::vec3& dir, int n);
    // This character was the last attacker of the fallen one.
    void OnKillOthers(Role* other);

    // Hands a copy of the hit to OnStartBeHit.
    void OnBeHit(const AttackInfo& info, bool addForce);
    // This character's hit landed; the victim may be absent (a shield shove into empty air).
    void OnHitTarget(const AttackInfo& info);
    // The stun: input off for the row's halo time.
    void StartHalo();
    void EndHalo(const std::any& obj);
    // This character holds others in its suction weapon.
    bool IsAbsorping() const;
    // The characters held in its suction weapon; empty when it holds none.
    std::vector<Role*> GetAbsorpedRoles() const;
    bool IsRoleAbsorpedBySelf(const Role* role) const;
    // A homing bullet of traceOwner may pick this character.
    bool CanBeTraced(const Role* traceOwner) const;
    // The raised shield's shove; with no target the hit is still reported to this character.
    void DefenseHitRole(Role* target);

    // Adds energy from a hit or a buff; force adds it even to a character without a super skill. The
    // hit that fills the bar starts the super skill.
    void AddEnergy(float count, bool force);
    // Drains energy, not below 0.
    void RemoveEnergy(float count);
    bool FullEnergy() const;
    // The bar's full mark and the cap of curEnergy.
    float maxEnergy() const;
    // The character fills a super-skill bar in this game.
    bool hasEnergy() const;
    // A computer fighter's energy factor at a weapon level: 1 up to level 6, then 1 + 0.25 per level above 5.
    static float AIEnergyLvlFactor(int weaponLvl);
    // The super-skill bar's fill for an energy and a full mark; empty without a full mark.
    static float EnergyFill(float energy, float max);

    // Shield ready at once, with this game's duration, count and cooldown.
    void InitDefense();
    // Raises the shield when it is ready.
    void TryStartDefense();
    bool CanStartDefense() const;
    // Lowers a raised shield and starts its cooldown.
    void TryEndDefense();
    // Ends the shield when its time is up, else keeps it on the root; shows the cooldown while it is down.
    void UpdateDefenese();
    void UpdateShieldPos();
    // The user's shield ring: 0 just lowered, 1 ready.
    void UpdateDefenseCDUI(float ratio);
    void RemoveDefenseResumeCount();
    // A bullet struck the raised shield.
    void PlayShieldHitEft();

    // Map-item buffs. Gives the buff of the map item buffName, acting on pickedRole, in place of a buff of
    // its kind; a name without a row gives nothing and an error line.
    void SetMapItemBuff(const std::string& buffName, Role* pickedRole);
    // Ends the buff of the MapItemEffectType boxed in obj, when one is in force.
    void RemoveMapItemBuff(const std::any& obj);
    // Ends every buff in force, empties the buff map and takes the tip back.
    void RemoveAllMapItemBuffs();
    // Waits time seconds of game time, then runs action with data.
    engine::Task DelayActiveMapItemEft(float time, MapItemCDData data,
                                       Framework::Callback<const MapItemCDData&> action);
    // The energy buff's delayed action: the row's energy, let in even where the bar takes none.
    void MapItemAddEnergy(const MapItemCDData& data);
    // Holds a buff's effect 1 under the Root.
    void UpdateMapItemPos(const MapItemCDData& data);
    // Holds the tip 5 above the Root, facing the screen.
    void UpdateMapItemTipsPos();
    // The frame step of the buff effects and the tip.
    void UpdateMapItemBuffs();
    // The buff held of each kind.
    std::map<MapItemEffectType, MapItemCDData> mapItemBuffCDs;
    // The record being built by SetMapItemBuff.
    MapItemCDData tempCDData;
    // The user's buff tip: its path and pool entry while it is out.
    EftPoolParam eftPoolParam;

    // The slot holding this character, or null.
    Player* GetPlayer() const;
    // A player slot takes control, or gives it up.
    void OnPlayerStartCtrl(int32_t idx, bool isSelf);
    void OnPlayerEndCtrl();

    bool BeHit() const { return beHit; }
    // Where the character is: its ragdoll's Root, which walks while the character's own object stays
    // where it was made; the object's place only for a character without a Root.
    glm::vec3 RootPosition() const;
    // Where head-up widgets and the name label are placed: above the ground marker.
    glm::vec3 headUIPos() const;
    glm::vec3 nameUIPos() const;

    // The character's kind.
    RoleType rType = RoleType::Null;
    // The character's static row; null for an empty or unknown id, which leaves the character inert.
    const StaticData::SDRole* sdRole = nullptr;
    // Row "VuroVir", set by the fighter handler when it is made.
    const StaticData::SDMainRole* sdMainRole = nullptr;
    // The ragdoll's Root bone: the character's position and facing in every query.
    engine::Ref<engine::Transform> rCurPosRoot;
    // Weapon holder.
    engine::Ref<RoleWeapon> rWeapon;
    // Move input.
    engine::Ref<RoleInput> rInput;
    // AI controller.
    engine::Ref<RoleAI> rAI;
    // Trails, hit flash and hit-point stars.
    engine::Ref<RoleView> rView;
    // Active-ragdoll controller.
    engine::Ref<APRController> apr;
    // State animations.
    engine::Ref<RoleStateAnim> rStateAnim;
    // The character's camera rig.
    engine::Ref<RoleCamera> rCamera;
    // Riding state.
    engine::Ref<RoleRider> rRider;
    // Ground marker under the character, carrying the super-skill bar.
    engine::Ref<RoleBottom> rBottom;
    // Costumes and parachute.
    engine::Ref<RoleDress> rDress;
    // The coin-round part, made at the first coin-round start.
    std::unique_ptr<RoleBonusCoinPlus> rBonusCoin;
    // Per-kind strategy, made at set-up by the character's kind; null for a kind without one.
    std::unique_ptr<BaseRoleHandler> rHandler;
    // Init has run with a known role id.
    bool isInit = false;
    // Steered by the device's user.
    bool realControll = false;
    // Dropping in.
    bool isLeafing = false;
    // A hit reaction is running.
    bool beHit = false;
    // Dead.
    bool IsDead = false;
    // Has gone over the arena edge.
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
    // The row's maxHP at each game start; only shown as stars, never lowered.
    int32_t curHP = 0;
    // Slot-held fighters that died in the current game with this character as their last attacker.
    int32_t killCount = 0;
    // Speed and attack map buffs in force.
    int32_t mapBuffCount = 0;
    // Shields left to raise in this game.
    int32_t resumeDefenseCount = 0;
    // Super-skill energy.
    float curEnergy = 0;
    // Last point hit by the ragdoll's ground ray.
    glm::vec3 groundPoint{0};
    // The camera rig this character's camera parts drive; set on the template.
    engine::Ref<MainCamera> mainCamera;
    // The anchor the kill camera frames; set on the template.
    engine::Ref<engine::Transform> hitCameraTrans;
    // The box collider of the descendant named "BodyCollider", if any.
    engine::Ref<engine::BoxCollider> bodyCollider;
    // The rigid body on the character's own object.
    engine::Ref<engine::Rigidbody> rigid;
    // Attacker of the last hit taken.
    engine::Ref<Role> lastBeHitRole;
    // Coin pusher of the coin round.
    engine::Ref<CoinPusherPlus> coinPusherPlus;
    // The rescue hand now working on this character, if any.
    engine::Ref<GodHand> godHand;
    // The materials the character's body draws with, collected at set-up: those of the mesh renderers
    // below it, each its own (a renderer sharing a content material gets a copy), so that the glow of
    // its super skill stays on this character.
    std::vector<std::shared_ptr<engine::Material>> mats;

    // Energy changed; the signed change.
    Framework::MulticastAction<float> ChangeEnergyAction;
    // This character hit another; the victim.
    Framework::MulticastAction<Role*> HitTargetAction;
    // The first super skill started, and ended.
    Framework::MulticastAction<> FirstStartBigMoveAction;
    Framework::MulticastAction<> FirstEndBigMoveAction;
    // The character died.
    Framework::MulticastAction<> DeadAction;
    // A player slot took control, and gave it up.
    Framework::MulticastAction<Player*> StartCtrlByPlayerAction;
    Framework::MulticastAction<Player*> LeavePlayerCtrlAction;
    // This character's hit landed.
    Framework::MulticastAction<const AttackInfo&> AtkSuccessAction;
    // The stun began, and ended.
    Framework::MulticastAction<> StartHaloAction;
    Framework::MulticastAction<> EndHaloAction;
    // The character ate a pickup.
    Framework::MulticastAction<BaseItem*> EatItemAction;
    // Countdown callbacks bound to this character at set-up, so none fires after it is gone.
    Framework::CountdownCallback EndBeHitAction;
    Framework::CountdownCallback EndHaloCDAction;
    Framework::CountdownCallback ResetNearWallAction;
    Framework::CountdownCallback StartGodHandAction;
    Framework::CountdownCallback OnWallAction;
    Framework::CountdownCallback OnRoleAction;
    Framework::CountdownCallback LongStandingAction;

    // Display name.
    std::string roleName;
    // Game time at which the last hit started.
    float lastBeHitTime = 0;
    // Countdown id of the hit reaction.
    int32_t hitCDIdx = -1;
    // Countdown id of the stun.
    int32_t haloCDIdx = -1;
    // Game time the shield was raised.
    float defenseTimer = 0;
    // Shield duration.
    float defenseTime = 0;
    // Game time the shield last ended.
    float defenseEndTime = 0;
    // Cooldown between shields.
    float defenseInterval = 0;
    // The shield object, made on first use.
    engine::Ref<RoleShield> rShield;
    // Root position and flat facing when the moving-in-place check last restarted.
    glm::vec3 startMovePos{0};
    glm::vec3 startMoveDir{0};
    // Root position when the near-edge check last restarted.
    glm::vec3 nearEdgeStartMovePos{0};
    // Seconds spent moving in place.
    float nearMovePosTime = 0;
    // Seconds spent near the edge without leaving the spot.
    float nearEdgeNotMoveTime = 0;
    // Reset with nearMovePosTime; read by nothing.
    float lowerPosTime = 0;
    // Colliders that ResetNearWall makes solid again.
    std::array<engine::Ref<engine::Collider>, 30> nearMoveWalls;
    // Entries of nearMoveWalls in use.
    int32_t nearWallsCount = 0;
    // Kept for the template's shape; read and written by nothing.
    int32_t startMoveCDIdx = -1;
    // The ground ray stands on a wall; the on-wall countdown runs.
    bool OnWall = false;
    // Countdown id of the on-wall check.
    int32_t onWallCDIdx = -1;
    // The ground ray stands on another character; the on-role countdown runs.
    bool startOnRoleCheck = false;
    // Countdown id of the on-role check.
    int32_t onRoleCDIdx = -1;
    // The stand-still countdown runs.
    bool startStanding = false;
    // Countdown id of the stand-still check.
    int32_t longstandingCDIdx = -1;

private:
    // At the landing in a fight or coin round: the user's character shows the name labels, and in an
    // arena battle its defence ring stands full while the player owns the shield.
    void ShowNameLabels();
    // The advertisements the landing of the user's own character asks for: the bottom message one at
    // home; in a fight or coin round the interstitial and the large banner (not in the first battle of
    // the guide), then the message ones.
    static void ShowLandingAds(AdsMgr& ads);
    // Makes the handler of the character's kind; none for a kind without one.
    void MakeHandler();
    // The super-skill bar on the ground marker shows the energy's share of the bar.
    void UpdateEnergyBar();
    // Makes the ground weapon of the row; null, with an error line, when it cannot be made.
    Weapon* MakeGroundWeapon(const StaticData::SDWeapon& row) const;
    // Stops every timed state of the character: hit, stun, on-wall, on-role and stand-still.
    void RemoveAllCountdowns();
    // The stuck checks run only in an arena battle that has started, and not during the drop-in.
    bool CanCheckStuck() const;
    // Holds the ground marker under the root at the ground's height.
    void UpdateBottom();
    // Switches the character camera's own camera, when it has one.
    void SetOwnCamera(bool on);
    // Switches the root bone's audio listener, when it has one.
    void SetAudioListener(bool on);
    // While the state holds, one 2-s countdown runs toward the callback; when it stops holding, the
    // countdown goes and running is cleared.
    static void WatchCountdown(bool holds, bool& running, int32_t& idx,
                               const Framework::CountdownCallback& callback);
};

} // namespace Zor
