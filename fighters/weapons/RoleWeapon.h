#pragma once

#include "fighters/role/AttackInfo.h"
#include "fighters/weapons/BigMoveType.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/RoleWeaponData.h"
#include "fighters/weapons/RoleWeaponRoot.h"

#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <any>
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace StaticData {
class SDBullet;
class SDWeaponBigMove;
} // namespace StaticData

namespace Zor {

class BaseRoleWeaponHandler;
class Role;
class Weapon;
struct WeaponData;

// A character's weapon holder: hangs a picked-up weapon on one of the character's attach points, runs
// the attack cycle by itself (a character with a weapon attacks again and again while it may), supplies
// the held weapon's upgrade numbers to every hit, keeps the blocking weapons and the hit-force buffs,
// drops the weapon and stops attacking on hits, death and victory. What differs per kind of character
// goes through its weapon handler.
class RoleWeapon : public engine::Behaviour {
public:
    RoleWeapon();
    ~RoleWeapon() override;

    void Fields(engine::FieldVisitor& visitor) override;

    // Set-up, from the character's set-up: the countdown callbacks, the attach points and the handler.
    void Init(Role* owner);
    void OnGameStart();
    // The first landing: attacking allowed outside home, the camera placed for the weapon, the weapon's
    // joint live.
    void OnEndLeafing();
    // The frame step, from the character's.
    void OnUpdate();
    // A received hit starts and ends: the attack stops, and is requested again afterwards.
    void OnStartBeHit(const AttackInfo& info);
    void OnEndBeHit();
    void OnDie();
    void OnSelfWinGame();

    // Takes a weapon into the hand, dropping the one held.
    void GetWeapon(Weapon* item, bool force);
    void DropWeapon(bool resumeWeapon);
    // Drops a held weapon: with resumeWeapon, in an arena battle, a ground copy stays behind; otherwise
    // the weapon is destroyed.
    void DropWeapon(int weaponIdx, bool resumeWeapon);
    // The held weapon, or null.
    Weapon* GetCurWeapon() const;
    bool HasWeapon() const;
    // The muzzle's world position, or the zero vector.
    glm::vec3 GetCurBulletInitPos() const;
    // Hangs the weapon on the attach point of the bone partIdx at its configured offset; with setScale
    // it keeps its size under a scaled attach point. The muzzle moves to the row's bone.
    void SetWeaponPos(const WeaponData* data, Weapon* weapon, int partIdx, bool setScale);
    // Replaces or adds the attach point of a bone.
    void SetWeaponRoot(int idx, engine::Transform* newRoot);
    // Places the character camera for the held weapon; nothing at home or without a weapon.
    void SetWeaponCameraPos(const std::any& obj = {});
    // Gives every mesh below the object the weapon's material: "_02" for a non-zero skin, else "_01";
    // a weapon's glow then goes on those.
    static void RefreshWeaponSkin(const std::string& weaponId, engine::GameObject* weapon);

    // The attack cycle.
    bool StartAtk();
    // The attack's time ran out: a new request follows when the handler allows it.
    void EndAtk();
    // The attack is cut short; no new request is made.
    void QuitAtk();
    void RequireAtk(const std::any& obj);
    void RemoveRequireAtk();
    void ReRequireAtk(bool isForce);
    // Requests an attack after requireTime seconds (at once for 0), replacing a pending request.
    void CircleRequireAtk(float requireTime, bool force);
    void SetCanAtk(bool canAtk, bool isForce);
    // Seconds an attack lasts: the largest float for melee and endless attacks.
    float GetTotalAtkTime() const;
    bool InEndlessAtk() const;
    // Seconds until the next attack may start.
    float GetResumeAtkTime() const;
    // The gun's attack point: the held weapon fires its volley.
    void OnAtkPointEnd(const std::any& obj);
    float GetRequireAtkTime(float initialTime) const;
    void OnAtkTimeEnd(const std::any& obj);
    void OnRebirth();
    void StartFlashWeapon();
    void StopFlashWeapon();

    // The held weapon's upgrade number for the property at this character's weapon level; 0 without a
    // weapon or a row.
    float GetWeaponUpdgradeData(EWeaponProperty property) const;
    // The level the held weapon fights at: the row's weaponLv for characters the user does not steer,
    // level 13 or the archive's level with talent for the user's fighter, 1 for other kinds.
    int GetWeaponLvl() const;
    // The held weapon's walking-speed and attack-speed buffs.
    void InitWeaponUpdgradeData();
    void ClearWeaponUpgradeData();
    void SetHitForceBuff(const std::string& key, float multi);
    void RemoveHitForceBuff(const std::string& key);
    void ClearHitForceBuff();
    // 1 + the sum of (buff - 1) over the hit-force buffs.
    float HitForceMulti() const;

    // The first blocking weapon whose cone holds the attack direction; data is null when none does.
    bool CanBlock(const glm::vec3& atkDir, RoleWeaponData*& data);
    void SetWeaponBlock(RoleWeaponData* data);
    void TryRemoveBlock(RoleWeaponData* data);
    // Counter-hits the victim with the weapon that last blocked.
    void DoBlock(Role* victim);
    // A bullet of that row was blocked.
    void BlockBullet(const StaticData::SDBullet* bullet);

    // Super skills. On a full energy bar the held weapon's super skill starts: staged by a lead-in for
    // the user's character, at once for any other.
    void StartBigMove();
    // The user's lead-in, run on this holder: game time slows while the main camera plays its skill
    // animation for a span of real time, then the skill becomes active.
    engine::Task StartBigMoveAnim();
    // Makes the skill active with the weapon then held: its type's effect, glow, speed and countdown.
    void SetBigMove();
    // A type's start, with the row's float parameters and weapon id, and its end.
    void SetBigMoveEffect(BigMoveType type, const std::vector<float>& floatParams,
                          const std::string& newWeaponID);
    void ResetBigMoveEffect(BigMoveType type);
    // Ends the skill, or cancels its lead-in; the countdown's callback.
    void EndBigMove(const std::any& obj = {});
    // The user's lead-in is under way.
    bool InBigMoveAnim() const;

    Role* role() const { return role_.get(); }
    RoleWeaponData* curRoleWeaponData() const { return curRoleWeaponData_; }
    RoleWeaponRoot* curWeaponRoot() const { return curWeaponRoot_; }
    BaseRoleWeaponHandler* curHandler() const { return curHandler_.get(); }
    bool IsInAtk() const { return isInAtk; }
    bool CanAtk() const { return canAtk; }

    // Attach points as set on the template.
    std::vector<RoleWeaponRoot> weaponRootsList;
    // Held weapons; at most one in practice, and every operation acts on the first.
    std::vector<std::unique_ptr<RoleWeaponData>> rWeaponDatasList;
    // Working copies of the attach points by bone index.
    std::map<int32_t, RoleWeaponRoot> rWeaponRootsDic;
    // Held weapons that can block bullets.
    std::vector<RoleWeaponData*> canBlockWeaponsList;
    // Raised when an attack ends or is quit.
    Framework::MulticastAction<> EndAtkAction;
    // Raised when the held weapon releases the characters it sucked in.
    Framework::MulticastAction<> EndAbsorption;
    // This holder's own listener of EndAbsorption, bound at set-up.
    Framework::Callback<> EndAbsorptionAction;
    // The countdown callbacks of RequireAtk, OnAtkPointEnd and EndBigMove, bound at set-up.
    Framework::CountdownCallback RequireAtkAction;
    Framework::CountdownCallback AtkPointEndAction;
    Framework::CountdownCallback EndBigMoveAction;
    // An attack is running.
    bool isInAtk = false;
    // An attack is requested.
    bool needAtk = false;
    // Attacking is allowed; false until the end of the drop-in.
    bool canAtk = false;
    // A super skill is active.
    bool IsInBigMove = false;
    // Seconds left of the running attack.
    float resumeAtkTime = 0;
    // Multiplier of the gun cooldown; 1 except during a cooldown-cutting super skill.
    float cdMultiple = 1;
    // Type of the active super skill; Null otherwise.
    BigMoveType curBigMoveType = BigMoveType::Null;
    // Countdown id of the super skill's end.
    int32_t bigMoveCountDownIdx = -1;
    // The physics step before the lead-in slowed it.
    float initFixedDeltaTime = 0;
    // The super skill's row values kept when it became active; read by nothing.
    float startScaleChangeSpeed = 0;
    float startCameraMoveRate = 0;
    // The super-skill effect on the character's root bone.
    engine::Ref<engine::GameObject> bigMoveEft;
    // The weapon given back when a weapon-swapping super skill ends.
    std::string lastBigMoveWeaponID;
    // The showcase camera of a recorded lead-in is on.
    bool inBigMoveSlowShow = false;
    // Knock-back multipliers by source.
    std::map<std::string, float> hitForceBuffs;
    // Countdown id of the pending attack request.
    int32_t requireAtkCountdownIdx = -1;
    // Countdown id of the gun's attack point.
    int32_t atkPointEndCountdownIdx = -1;
    // The last hit received interrupted the attack.
    bool startHit = false;
    // The blocking weapon the last CanBlock examined.
    RoleWeaponData* blockedWeaponData = nullptr;

private:
    // A melee suction weapon's attack is one hold: its release ends the attack (a wolf's bite ends
    // there and cools down).
    void OnEndAbsorption();
    // Holds the new weapon: drops the one held first, then records and marks its attach point.
    void InitWeaponData(const WeaponData* data, Weapon* item, int partIdx);
    // The attach point for the weapon: the first free listed bone, or with force the first listed one.
    bool FindConnectedPartIdxs(const WeaponData* data, bool force, int& partIdx);
    // The upgrade row level of the held weapon for this character.
    int WeaponLvlFor(const std::string& weaponId) const;
    // The held weapon's joined rows, or null.
    const WeaponData* CurWeaponData() const;
    // The held weapon's super-skill row, or null.
    const StaticData::SDWeaponBigMove* CurBigMoveRow() const;
    // The super skill's length in seconds at the held weapon's level; 0 without an upgrade row.
    float BigMoveDuration() const;
    // The frame's share of the bar drains, so a full bar lasts the skill; a skill without a length ends.
    void UpdateBigMoveEnergy();
    // Instantiates a weapon template and offers it to the character; it is destroyed when not taken.
    void OfferWeapon(const std::string& prefab);
    // The Weapon of a new instance of the weapon template; null, after an error line, when the template
    // does not load or carries none (the instance is destroyed then).
    static Weapon* InstantiateWeapon(const std::string& prefab);
    // The user has won the arena battle now running: from then on nobody's attacking comes back on by
    // itself and no super skill starts.
    static bool SelfWonBattle();

    // The owning character.
    engine::Ref<Role> role_;
    // The weapon in use, an entry of rWeaponDatasList; null when none is held.
    RoleWeaponData* curRoleWeaponData_ = nullptr;
    // The first attach point ever used, an entry of rWeaponRootsDic.
    RoleWeaponRoot* curWeaponRoot_ = nullptr;
    // The per-kind strategy; none for roosters.
    std::unique_ptr<BaseRoleWeaponHandler> curHandler_;
    // The running lead-in, if any.
    engine::Coroutine bigMoveAnim_;
    // The running skill raised the first-time start callback, so its end raises the first-time end.
    bool firstBigMove_ = false;
};

} // namespace Zor
