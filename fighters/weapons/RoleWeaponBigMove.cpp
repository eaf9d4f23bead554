// The weapon holder's super skills: started on a full energy bar, staged for the user's character,
// active for the weapon's skill length, and ended by its countdown, death, victory, a new weapon or a
// hand-over of control.

#include "fighters/weapons/RoleWeapon.h"

#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponAtkType.h"
#include "fighters/weapons/WeaponData.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/countdowns/CountdownData.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"
#include "game/debug/GM.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"

#include <limits>
#include <memory>

namespace Zor {

namespace {

// Prefab hung on the character while the skill runs: StartBigMove creates it and EndBigMove
// destroys it.
constexpr const char* kBigMoveEftPath = "Assets/ABData/Effects/texiao/Vemt/DZ";
constexpr const char* kBigMoveAudioPath = "Assets/ABData/Audios/Audio_Skill.mp3";
// The buff key of the skill's walking speed and of the cooldown skill's attack speed.
constexpr const char* kBigMoveBuffKey = "BigMove";

// A constant missing from the table gives the fallback, so callers pass a value that leaves the
// game unchanged, such as 1 for a multiplier.
float ConstantOr(const char* key, float fallback) {
    return StaticData::SDConstant::GetFloat(key).value_or(fallback);
}

// The player's record, or null where the run has no documents.
UserInfoDoc* UserInfo() {
    // Main, its document manager and the record can each be absent, so callers must test the
    // result.
    const Main* main = Main::Instance.get();
    return main && main->docMgr ? main->docMgr->userInfoDoc() : nullptr;
}

// The recording switch of the debug tool; it counts as off while Main or the tool does not exist.
bool RecordBigMove() {
    const Main* main = Main::Instance.get();
    return main && main->gm && main->gm->recordBigMove;
}

// A parameter of the skill's row; a row that lacks it gets the fallback and a line naming the weapon.
float BigMoveParam(const std::vector<float>& floatParams, size_t idx, float fallback,
                   const std::string& weaponId) {
    if (idx < floatParams.size()) {
        return floatParams[idx];
    }
    engine::Log::Error("RoleWeapon: the super skill of " + weaponId + " lacks float parameter " +
                       std::to_string(idx) + "; " + std::to_string(fallback) + " is used");
    return fallback;
}

// The lead-in's slowed game: game time and the physics step slow together, so physics keeps its rate in
// real time, and the music is lowered. Leaving it, however the lead-in ends (completed, cancelled, or
// destroyed with its holder), puts all three back. It also notes a scene change, after which the skill
// must not become active.
class BigMoveSlowShow {
public:
    // The caller passes the normal physics step, read before anything is slowed. With a step of
    // 0.02 and a multiplier of 0.25, the step becomes 0.005 game seconds, which at time scale 0.25
    // still lasts 0.02 real seconds.
    explicit BigMoveSlowShow(float initFixedDeltaTime) : initFixedDeltaTime_(initFixedDeltaTime) {
        Framework::AudioMgr::SetBgVolume(
            ConstantOr("BigMoveBgMusicVolume", Framework::AudioMgr::initBgMusicVolume));
        float multi = ConstantOr("BigMoveSlowTimeMulti", 1);
        if (multi <= 0) {
            engine::Log::Error(
                "RoleWeapon: \"BigMoveSlowTimeMulti\" is not above 0; the lead-in runs at full speed");
            // A scale of 0 would freeze the game and a physics step of 0 could not advance, so
            // such a value counts as 1.
            multi = 1;
        }
        engine::Time::SetTimeScale(multi);
        engine::Time::SetFixedDeltaTime(initFixedDeltaTime_ * multi);
        sceneLoadedId_ =
            engine::SceneManager::AddSceneLoaded([this](const std::string&) { sceneLeft_ = true; });
    }
    ~BigMoveSlowShow() {
        // The callback holds this object's address, so it has to be removed before the object is
        // gone.
        engine::SceneManager::RemoveSceneLoaded(sceneLoadedId_);
        engine::Time::SetTimeScale(1);
        engine::Time::SetFixedDeltaTime(initFixedDeltaTime_);
        Framework::AudioMgr::SetBgVolume(Framework::AudioMgr::initBgMusicVolume);
    }
    // A copy would restore the time scale and music a second time, and the scene callback would
    // still point at the first object.
    BigMoveSlowShow(const BigMoveSlowShow&) = delete;
    BigMoveSlowShow& operator=(const BigMoveSlowShow&) = delete;

    // Another scene has loaded since the lead-in began.
    bool sceneLeft() const { return sceneLeft_; }

private:
    float initFixedDeltaTime_;
    bool sceneLeft_ = false;
    int sceneLoadedId_ = -1;
};

} // namespace

// Entry point of the skill. It refuses to start over a running skill or lead-in, then shows the
// effect and sound at once. The user's character goes through the StartBigMoveAnim coroutine,
// which calls SetBigMove after the camera show; other characters call SetBigMove directly.
void RoleWeapon::StartBigMove() {
    Role* owner = role();
    // Energy still arrives after the win (an item picked just before it, a shield's shove); the winner
    // stays on the platform without shooting.
    if (!owner || owner->IsDead || !GetCurWeapon() || IsInBigMove || InBigMoveAnim() || !CurBigMoveRow() ||
        SelfWonBattle()) {
        return;
    }
    engine::GameObject* rootBone = owner->apr ? owner->apr->Root.get() : nullptr;
    if (Framework::ResourceManager* loader = Framework::ResourceManager::instance.get()) {
        bigMoveEft = loader->InstantiatePrefab(kBigMoveEftPath);
        if (bigMoveEft && rootBone) {
            // The effect keeps its own local pose under the root bone, so it follows the ragdoll
            // rather than this object's transform.
            bigMoveEft->transform()->SetParent(rootBone->transform(), false);
        }
    }
    const glm::vec3 at = rootBone ? rootBone->transform()->position() : transform()->position();
    const auto range = static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
    Framework::AudioMgr::PlayAudioSync(kBigMoveAudioPath, Framework::AudioParams(at, range));

    if (owner->realControll) {
        bigMoveAnim_ = StartCoroutine(StartBigMoveAnim());
    } else {
        SetBigMove();
    }
    // The first-time flag is the player's own record, so only the user's skills count for it.
    const UserInfoDoc* doc = UserInfo();
    // Checked after the start because a skill without a length has already ended again by now. The
    // flag makes EndBigMove announce the end and save the record, so the first-time events come as
    // a pair.
    if (owner->realControll && doc && !doc->firstbigemove() && (IsInBigMove || InBigMoveAnim())) {
        firstBigMove_ = true;
        owner->FirstStartBigMoveAction.Invoke();
    }
}

// Runs the lead-in of the user's character: camera show, slowed wait in real time, then SetBigMove
// and the skill's camera offset. EndBigMove can stop it during the wait, and the slow show's
// destructor then restores the game's speed.
engine::Task RoleWeapon::StartBigMoveAnim() {
    const bool record = RecordBigMove();
    MainCamera* camera = role() ? role()->mainCamera.get() : nullptr;
    RoleCamera* roleCamera = role() ? role()->rCamera.get() : nullptr;
    if (camera) {
        camera->BackToInit(1);
    }
    float wait = 0;
    if (record && roleCamera) {
        // Both camera shows return how long they last, and that is the length of the wait below.
        // With neither camera the wait is 0.
        wait = roleCamera->ShowRecordBigMoveCamera();
        inBigMoveSlowShow = true;
    } else if (camera) {
        wait = camera->StartBigMoveAnim();
    }
    bool sceneLeft = false;
    {
        // Must be read before the slow show is built, since the show's constructor replaces this
        // value with the slowed one.
        initFixedDeltaTime = engine::Time::fixedDeltaTime();
        const BigMoveSlowShow slow(initFixedDeltaTime);
        // Measured in real time because game time is slowed here: a 2 second show at scale 0.25
        // would otherwise last 8 seconds.
        const double end = engine::Time::realtimeSinceStartup() + wait;
        // The show lives in this frame for the whole wait, so the check may point at it.
        const BigMoveSlowShow* show = &slow;
        co_await engine::WaitUntil(
            [end, show] { return show->sceneLeft() || engine::Time::realtimeSinceStartup() >= end; });
        // Copied out because the show is destroyed at the end of this block, which also brings
        // back normal speed before the skill becomes active.
        sceneLeft = slow.sceneLeft();
    }
    // Asked for again after the wait, during which the character may have died or gone.
    Role* owner = role();
    if (record && owner && owner->rCamera) {
        inBigMoveSlowShow = false;
        owner->rCamera->HideRecordBigMoveCamera();
    }
    if (MainCamera* rig = owner ? owner->mainCamera.get() : nullptr) {
        rig->RestBigMoveAnim();
    }
    if (owner && !owner->IsDead && !sceneLeft) {
        SetBigMove();
    }
    // Read after SetBigMove, which may have swapped the weapon and with it the row. The skill may
    // also have been refused, or ended for lack of a length; EndBigMove then clears the effect and
    // the energy left over from the start.
    const StaticData::SDWeaponBigMove* row = CurBigMoveRow();
    if (!IsInBigMove || !row) {
        EndBigMove();
        co_return;
    }
    startCameraMoveRate = row->cameraMoveRate;
    if (owner->rCamera) {
        owner->rCamera->SetCameraYoffsetMulti(owner->mainCamera.get(), row->cameraOffsetMulti,
                                              row->cameraMoveRate);
    }
}

bool RoleWeapon::InBigMoveAnim() const {
    return bigMoveAnim_.IsRunning();
}

// Makes the skill active: applies its effect, walking speed and rim colour, then registers the
// countdown that ends it. A second call during an active skill does nothing.
void RoleWeapon::SetBigMove() {
    const StaticData::SDWeaponBigMove* row = CurBigMoveRow();
    Role* owner = role();
    if (!row || !owner || IsInBigMove) {
        return;
    }
    // Set before the effect is applied, because the EndBigMove call below resets the effect only
    // while this is true, and the weapon's FullAbsorping reads it too.
    IsInBigMove = true;
    // Remembered because the end of the skill must undo this type, even when a swap has put a
    // weapon with another row in the hand.
    curBigMoveType = static_cast<BigMoveType>(row->bigMoveType);
    SetBigMoveEffect(curBigMoveType, row->floatParams, row->newWeaponID);
    startScaleChangeSpeed = row->scaleChangeInterpol;
    if (owner->apr) {
        owner->apr->SetSpeedBuff(kBigMoveBuffKey, row->speedMulti);
    }
    if (Weapon* weapon = GetCurWeapon(); weapon && weapon->wMatHandler) {
        weapon->wMatHandler->SetRimColor(owner->mats);
    }
    // A countdown left from an earlier skill would otherwise end this one too soon.
    Main::RemoveCountdown(bigMoveCountDownIdx);
    // Taken after SetBigMoveEffect, so when the skill swaps weapons the length is looked up with
    // the new one in hand.
    const float duration = BigMoveDuration();
    if (duration <= 0) {
        const Weapon* weapon = GetCurWeapon();
        engine::Log::Error("RoleWeapon " + gameObject()->name + ": the weapon " +
                           (weapon ? weapon->itemID : "") +
                           " has no super-skill length at its level; the skill ends at once");
        EndBigMove();
        return;
    }
    bigMoveCountDownIdx = Main::RegistCountdown(duration, EndBigMoveAction);
    if (owner->realControll) {
        Framework::AudioMgr::SetBgSpeed(ConstantOr("BgBigMoveAudioSpeed", 1));
    }
}

// Applies the part of the skill that depends on its type; ResetBigMoveEffect undoes it case by
// case, so a change to one needs its counterpart in the other.
void RoleWeapon::SetBigMoveEffect(BigMoveType type, const std::vector<float>& floatParams,
                                  const std::string& newWeaponID) {
    Weapon* weapon = GetCurWeapon();
    const WeaponData* data = CurWeaponData();
    if (!weapon || !data) {
        return;
    }
    const StaticData::SDWeapon& row = *data->sdWeapon;
    switch (type) {
    case BigMoveType::EndlessShoot:
        // Endless shooting needs a bullet weapon; with another attack type the skill runs on
        // without this effect.
        if (row.atkType != static_cast<int>(WeaponAtkType::Bullet)) {
            break;
        }
        RemoveRequireAtk();
        canAtk = true;
        if (isInAtk) {
            // An attack already under way is kept and its remaining time set to the largest float
            // instead of starting a new one.
            resumeAtkTime = std::numeric_limits<float>::max();
        } else {
            StartAtk();
        }
        weapon->StartEndlessShoot();
        break;
    case BigMoveType::CDDecrease: {
        // With a parameter of 0.25, a pending attack wait with 4 seconds left is changed to 4 * (1
        // - 0.25) = 3 seconds, and the attack speed buff becomes 1.25.
        const float multi = BigMoveParam(floatParams, 0, 1, row.id);
        Framework::CountdownHelper* countdowns = Main::Countdowns();
        // The wait is shortened only between attacks; during one, the new cdMultiple and the speed
        // buff are all that change.
        const std::shared_ptr<Framework::CountdownData> request =
            countdowns && !isInAtk ? countdowns->GetData(requireAtkCountdownIdx) : nullptr;
        if (request && !request->isEnd) {
            countdowns->ChangeTime(requireAtkCountdownIdx,
                                   countdowns->GetResumeTime(requireAtkCountdownIdx) * (1 - multi));
        }
        weapon->SetHitAtkSpeedBuff(kBigMoveBuffKey, multi + 1);
        weapon->UpdateAtkSpeed();
        cdMultiple = multi;
        break;
    }
    case BigMoveType::SpearShoot:
        weapon->SetCanShoot(true);
        weapon->SetWeaponEnabled(false);
        // A running melee attack never ends by time; the throws start with a new attack.
        QuitAtk();
        CircleRequireAtk(0, true);
        break;
    case BigMoveType::ChangeWeapon: {
        const StaticData::SDWeapon* next = StaticData::SDWeapon::GetData(newWeaponID);
        if (!next) {
            engine::Log::Error("RoleWeapon: the super skill of " + row.id + " names no weapon \"" +
                               newWeaponID + "\"; the weapon stays in hand");
            break;
        }
        // Noted before the drop, since ResetBigMoveEffect needs it to find the weapon to give
        // back. A missing row left the switch above, so the id stays empty and nothing is returned
        // later.
        lastBigMoveWeaponID = row.id;
        DropWeapon(0, false);
        OfferWeapon(next->handPrefab);
        // Asked for again because the earlier pointer is the weapon just dropped, and the new one
        // may have been refused.
        if (Weapon* swapped = GetCurWeapon()) {
            swapped->SetWeaponAtkAnim(true);
        }
        break;
    }
    case BigMoveType::AbsorpMultiRoles:
        // The first parameter is a count stored as a float; the cast cuts off its fraction.
        weapon->StartBigMoveSorption(static_cast<int>(BigMoveParam(floatParams, 0, 1, row.id)),
                                     BigMoveParam(floatParams, 1, 1, row.id));
        break;
    case BigMoveType::Null:
        break;
    }
}

// Undoes SetBigMoveEffect. The hand may be empty by now, so weapon calls are guarded while the
// holder's own attack state is reset regardless.
void RoleWeapon::ResetBigMoveEffect(BigMoveType type) {
    Weapon* weapon = GetCurWeapon();
    switch (type) {
    case BigMoveType::EndlessShoot:
        if (weapon) {
            weapon->QuitEndlessShoot();
        }
        QuitAtk();
        ReRequireAtk(true);
        break;
    case BigMoveType::CDDecrease:
        cdMultiple = 1;
        if (weapon) {
            weapon->RemoveAtkSpeedBuff(kBigMoveBuffKey);
            weapon->UpdateAtkSpeed();
        }
        break;
    case BigMoveType::SpearShoot:
        if (weapon) {
            weapon->SetCanShoot(false);
            weapon->SetWeaponEnabled(true);
        }
        // A running volley attack would end by time; the melee attack starts again with a new one.
        QuitAtk();
        CircleRequireAtk(0, true);
        break;
    case BigMoveType::ChangeWeapon: {
        // Only a skill that swapped gives a weapon back; one whose swap was refused kept its own.
        if (lastBigMoveWeaponID.empty()) {
            break;
        }
        DropWeapon(0, false);
        const StaticData::SDWeapon* earlier = StaticData::SDWeapon::GetData(lastBigMoveWeaponID);
        if (!earlier) {
            engine::Log::Error("RoleWeapon: the weapon to give back, \"" + lastBigMoveWeaponID +
                               "\", has no row; the character is left without a weapon");
        }
        // Cleared after the lookup and the message have used it, so a later skill whose swap is
        // refused does not hand this weapon out again.
        lastBigMoveWeaponID.clear();
        Role* owner = role();
        // A dead character loses the swapped weapon but gets nothing back.
        if (earlier && owner && !owner->IsDead) {
            OfferWeapon(earlier->groundPrefab);
        }
        break;
    }
    case BigMoveType::AbsorpMultiRoles:
        if (weapon) {
            weapon->EndBigMoveSorption();
        }
        break;
    case BigMoveType::Null:
        break;
    }
}

// Single exit of the skill, from the lead-in or the active phase alike. Without a running skill it
// returns at once, so repeated calls are harmless.
void RoleWeapon::EndBigMove(const std::any&) {
    Role* owner = role();
    // Read before the coroutines are stopped, because afterwards the lead-in no longer counts as
    // running.
    const bool leadIn = InBigMoveAnim();
    if ((!IsInBigMove && !leadIn) || !owner) {
        return;
    }
    Main::RemoveCountdown(bigMoveCountDownIdx);
    // Stopping the lead-in puts the time scale, the physics step and the music back.
    StopAllCoroutines();
    if (leadIn) {
        if (MainCamera* camera = owner->mainCamera.get()) {
            camera->RestBigMoveAnim();
        }
    }
    if (IsInBigMove) {
        // Cleared before the reset, which may drop and offer weapons; an EndBigMove call from
        // there then finds nothing left to end.
        IsInBigMove = false;
        ResetBigMoveEffect(curBigMoveType);
    }
    // Whatever is left of the bar is emptied, so a skill cut short or cancelled in its lead-in
    // still costs all the energy.
    owner->RemoveEnergy(owner->curEnergy);
    if (owner->apr) {
        owner->apr->RemoveSpeedBuff(kBigMoveBuffKey);
    }
    SetWeaponCameraPos();
    if (Weapon* weapon = GetCurWeapon(); weapon && weapon->wMatHandler) {
        weapon->wMatHandler->ResetColor(owner->mats);
    }
    if (bigMoveEft) {
        engine::Destroy(bigMoveEft.get());
        bigMoveEft.reset();
    }
    if (firstBigMove_) {
        firstBigMove_ = false;
        owner->FirstEndBigMoveAction.Invoke();
        if (UserInfoDoc* doc = UserInfo()) {
            doc->set_firstbigemove(true);
            Main::Instance->docMgr->SaveUserInfoDoc();
        }
    }
    curBigMoveType = BigMoveType::Null;
    if (owner->realControll) {
        Framework::AudioMgr::SetBgSpeed(1);
    }
    if (RecordBigMove() && owner->rCamera) {
        inBigMoveSlowShow = false;
        owner->rCamera->HideRecordBigMoveCamera();
    }
}

// Drains the bar evenly as a display of the time left; the countdown ends the skill, not the empty
// bar. With 100 energy, a length of 5 seconds and a frame of 0.02 seconds, 100 / 5 * 0.02 = 0.4 is
// taken.
void RoleWeapon::UpdateBigMoveEnergy() {
    Role* owner = role();
    if (!IsInBigMove || !owner) {
        return;
    }
    const float duration = BigMoveDuration();
    if (duration <= 0) {
        engine::Log::Error("RoleWeapon " + gameObject()->name +
                           ": the held weapon has no super-skill length at its level; the skill ends");
        EndBigMove();
        return;
    }
    owner->RemoveEnergy(owner->maxEnergy() / duration * engine::Time::deltaTime());
}

float RoleWeapon::BigMoveDuration() const {
    // Comes from the upgrade data of the weapon; callers treat 0 or less as having no length and
    // end the skill.
    return GetWeaponUpdgradeData(EWeaponProperty::continueTime);
}

const StaticData::SDWeaponBigMove* RoleWeapon::CurBigMoveRow() const {
    const WeaponData* data = CurWeaponData();
    return data ? data->sdBigMove : nullptr;
}

// Creates a weapon and has the character take it at once, without the waiting time of a ground
// pick-up.
void RoleWeapon::OfferWeapon(const std::string& prefab) {
    Weapon* weapon = InstantiateWeapon(prefab);
    if (!weapon) {
        return;
    }
    weapon->TryPickedUp(role());
    const RoleWeaponData* held = curRoleWeaponData_;
    // The new object may have become the hand weapon itself or the ground weapon behind a separate
    // hand object. If it is neither, the character did not take it and it would stay behind in the
    // scene.
    if (!held || (held->item.get() != weapon && held->originItem.get() != weapon)) {
        engine::Destroy(weapon->gameObject());
    }
}

} // namespace Zor
