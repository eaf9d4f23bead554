/*
 * Takes a weapon from pickup to drop and drives its repeating attack. GetWeapon finds an attach
 * point, makes the record behind curRoleWeaponData_ and hangs the weapon; the attack, level, buff
 * and camera code then reads that record, so it is made before them and freed after them.
 * CircleRequireAtk sets needAtk at once or through a countdown, OnUpdate turns needAtk with canAtk
 * into StartAtk, and EndAtk asks for the next round while QuitAtk does not. Init comes first,
 * since it binds the callbacks and builds the attach-point map the rest depends on.
 */
#include "fighters/weapons/RoleWeapon.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/ragdoll/APRAnimType.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/role/RoleStateAnim.h"
#include "fighters/weapons/Weapon.h"
#include "fighters/weapons/WeaponAtkType.h"
#include "fighters/weapons/WeaponData.h"
#include "fighters/weapons/WeaponDropedData.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "fighters/weapons/handlers/MainPlayerWeaponHandler.h"
#include "fighters/weapons/handlers/WildAnimalWeaponHandler.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"
#include "game/rules/GameRuleMng.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <limits>

namespace Zor {

namespace {

// Where the ground and hand weapon templates live.
constexpr const char* kWeaponPrefabPath = "Assets/ABData/Prefabs/Weapon/";
// Where the weapon skins live.
constexpr const char* kWeaponMaterialPath = "Assets/ABData/Materials/Weapon/";
// The buff key under which the upgrade row's walking and attack speeds are applied.
constexpr const char* kUpgradeBuffKey = "SDWeaponUpgrade";
// Weapons that keep the material of their template whatever the skin.
constexpr const char* kFixedSkinWeapons[] = {"Saliva", "Saliva1", "CoinPusher", "WolfMouse"};
// The level at which the user's weapons fight when not owned or on trial.
constexpr int kMaxWeaponLvl = 13;

// Stands for "no end" as a duration: taking a frame's time from it rounds back to the same float,
// so such a timer does not run down.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// Null-tolerant, so callers test one pointer for both no weapon and no row.
const StaticData::SDWeapon* RowOf(const WeaponData* data) {
    return data ? data->sdWeapon : nullptr;
}

bool InGame(GameType type) {
    return Main::CurGameType() == type;
}

} // namespace

bool RoleWeapon::SelfWonBattle() {
    const Main* main = Main::Instance.get();
    const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    return rules && rules->isSelfWin && InGame(GameType::NormalFight);
}

RoleWeapon::RoleWeapon() = default;

// Defined here, where the handler type is complete; the header only forward-declares it, and a
// unique_ptr cannot delete an incomplete type.
RoleWeapon::~RoleWeapon() = default;

void RoleWeapon::Fields(engine::FieldVisitor& visitor) {
    // Only the template's list is a field; the working map is rebuilt from it by Init.
    visitor("weaponRootsList", weaponRootsList);
}

void RoleWeapon::Init(Role* owner) {
    RequireAtkAction = Framework::Bind<&RoleWeapon::RequireAtk>(this);
    AtkPointEndAction = Framework::Bind<&RoleWeapon::OnAtkPointEnd>(this);
    EndBigMoveAction = Framework::Bind<&RoleWeapon::EndBigMove>(this);
    // The old listener is removed before the member is rebound. In the other order a second Init
    // would lose the handle to the first registration, and one release would call OnEndAbsorption
    // twice.
    EndAbsorption.Remove(EndAbsorptionAction);
    EndAbsorptionAction = Framework::Bind<&RoleWeapon::OnEndAbsorption>(this);
    EndAbsorption.Add(EndAbsorptionAction);
    canBlockWeaponsList.clear();
    role_ = owner;

    rWeaponRootsDic.clear();
    // This points into the map just cleared, so it is reset together with it.
    curWeaponRoot_ = nullptr;
    for (const RoleWeaponRoot& entry : weaponRootsList) {
        if (!entry.root) {
            continue;
        }
        // Copied field by field without hasWeapon: whether a point is taken belongs to the working
        // map, not to the template.
        RoleWeaponRoot copy;
        copy.partIdx = entry.partIdx;
        copy.root = entry.root;
        copy.posOffsetConfigsList = entry.posOffsetConfigsList;
        // A template listing a bone twice keeps its first point, so the rest of the set-up still runs.
        if (!rWeaponRootsDic.emplace(entry.partIdx, std::move(copy)).second) {
            engine::Log::Error("RoleWeapon " + gameObject()->name + ": attach bone " +
                               std::to_string(entry.partIdx) + " is listed twice; the first is kept");
        }
    }

    // Other kinds stay without a handler. CircleRequireAtk then refuses even forced requests, so
    // such a character does not attack by itself.
    curHandler_.reset();
    const RoleType type = owner ? owner->rType : RoleType::Null;
    if (type == RoleType::MainPlayer) {
        curHandler_ = std::make_unique<MainPlayerWeaponHandler>();
    } else if (type == RoleType::WildAnimal) {
        curHandler_ = std::make_unique<WildAnimalWeaponHandler>();
    }
    if (curHandler_) {
        // Comes after role_ and the attach points are set, so the handler is given a holder that
        // already has both.
        curHandler_->Init(this);
    }
}

void RoleWeapon::OnGameStart() {
    // A skill or lead-in carried over from the last game (the user's fighter outlives its scene) ends.
    EndBigMove();
    IsInBigMove = false;
    RoleWeaponData* cur = curRoleWeaponData_;
    if (!cur || !cur->item) {
        return;
    }
    // No scaling here: the pickup already divided the weapon's scale by its parents', and dividing
    // again would change its size at every game start.
    SetWeaponPos(cur->data, cur->item.get(), cur->connectedPartIdx, false);
    cur->item->OnGameStart();
    // A zero delay raises needAtk at once. The attack itself still waits until canAtk is set,
    // which happens at the landing.
    CircleRequireAtk(0, false);
    if (cur->canBlock) {
        SetWeaponBlock(cur);
    }
}

void RoleWeapon::OnEndLeafing() {
    // Written directly, not through SetCanAtk, which ignores unforced calls at home and could
    // leave an old value standing.
    canAtk = Main::CurGameType() != GameType::Home;
    Role* owner = role();
    if (MainCamera* camera = owner ? owner->mainCamera.get() : nullptr) {
        camera->BackToInit(-1);
    }
    SetWeaponCameraPos();
    if (Weapon* weapon = GetCurWeapon()) {
        weapon->OnEndLeafing();
    }
}

void RoleWeapon::OnUpdate() {
    // The running attack is timed before a new one is considered. When EndAtk places a request
    // without delay, the next attack therefore starts in this same frame.
    if (isInAtk) {
        resumeAtkTime -= engine::Time::deltaTime();
        if (resumeAtkTime <= 0) {
            EndAtk();
        }
    }
    if (canAtk && needAtk) {
        StartAtk();
    }
    UpdateBigMoveEnergy();
}

void RoleWeapon::OnStartBeHit(const AttackInfo& info) {
    // An endless attack, or a hit flagged both absorped and absorpedAtk, goes on through the blow.
    // Clearing startHit makes the matching OnEndBeHit do nothing, so the attack is not requested a
    // second time.
    if (InEndlessAtk() || (info.absorped && info.absorpedAtk)) {
        startHit = false;
        return;
    }
    startHit = true;
    // Attacking is barred before the attack is quit. QuitAtk does nothing when no attack runs, so
    // a request still counting down survives and is held back by canAtk alone.
    SetCanAtk(false, false);
    QuitAtk();
}

void RoleWeapon::OnEndBeHit() {
    if (!startHit) {
        return;
    }
    // The owner's beHit must already be false at this point, otherwise SetCanAtk refuses and the
    // character stays unable to attack.
    SetCanAtk(true, false);
    // Forced, so the handler's veto on repeating attacks is passed over.
    ReRequireAtk(true);
}

void RoleWeapon::OnDie() {
    // Set directly because SetCanAtk(false, false) would be refused during an endless skill, and
    // death has to stop that too.
    canAtk = false;
    QuitAtk();
    EndBigMove();
    ClearHitForceBuff();
}

void RoleWeapon::OnSelfWinGame() {
    // As on death, the direct write also stops an endless skill. The hit-force buffs are left
    // alone here.
    canAtk = false;
    QuitAtk();
    EndBigMove();
    Role* owner = role();
    if (RoleBottom* bottom = owner ? owner->rBottom.get() : nullptr) {
        bottom->SetBigMoveEftActive(false);
    }
}

void RoleWeapon::GetWeapon(Weapon* item, bool force) {
    const WeaponData* data = item ? item->GetWeaponData() : nullptr;
    int partIdx = -1;
    // The attach point is settled before anything is changed, so a refused pickup leaves the held
    // weapon as it was.
    if (!data || !FindConnectedPartIdxs(data, force, partIdx)) {
        return;
    }
    const StaticData::SDWeapon* row = data->sdWeapon;
    Weapon* hand = item;
    // Differing templates mean the thing on the ground is not the thing in the hand, so a second
    // object is made. If that template fails, the ground object itself goes into the hand.
    if (row->handPrefab != row->groundPrefab) {
        if (Weapon* found = InstantiateWeapon(row->handPrefab)) {
            hand = found;
        }
    }

    // Must precede the camera, upgrade and block steps below, which read the current record;
    // before this call it is still the old weapon's, or null.
    InitWeaponData(data, hand, partIdx);
    SetWeaponPos(data, hand, partIdx, true);
    SetWeaponCameraPos();
    Role* owner = role();
    if (hand != item) {
        // The picked-up object is remembered so that DropWeapon can destroy it along with the hand
        // object.
        curRoleWeaponData_->originItem = item;
        item->OnPickedUpWithNewObj(owner);
    }
    APRController* apr = owner ? owner->apr.get() : nullptr;
    hand->OnPickedUpSuccess(owner, apr ? apr->GetBodyPart(partIdx) : nullptr);
    if (Main::CurGameType() != GameType::Home) {
        InitWeaponUpdgradeData();
    }
    // A weapon swapped in by a super skill wears the skin its own skill row names, when it names one.
    const bool swapped = IsInBigMove && curBigMoveType == BigMoveType::ChangeWeapon && data->sdBigMove &&
                         !data->sdBigMove->originWeaponID.empty();
    RefreshWeaponSkin(swapped ? data->sdBigMove->originWeaponID : row->id, hand->gameObject());
    CircleRequireAtk(0, false);
    if (row->canBlock) {
        SetWeaponBlock(curRoleWeaponData_);
    }
}

Weapon* RoleWeapon::InstantiateWeapon(const std::string& prefab) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    const std::string path = kWeaponPrefabPath + prefab;
    engine::GameObject* made = loader ? loader->InstantiatePrefab(path) : nullptr;
    Weapon* weapon = made ? made->GetComponentInChildren<Weapon>(true) : nullptr;
    if (made && !weapon) {
        engine::Log::Error("RoleWeapon: the weapon template " + path + " has no Weapon");
        engine::Destroy(made);
    }
    return weapon;
}

void RoleWeapon::OnEndAbsorption() {
    const Weapon* weapon = GetCurWeapon();
    const StaticData::SDWeapon* row = RowOf(CurWeaponData());
    // A weapon that does not shoot has no time limit on its attack, so the timer in OnUpdate will
    // not finish it. EndAtk is used rather than QuitAtk so that the next request follows.
    if (isInAtk && weapon && !weapon->canShoot && row && row->sorption) {
        EndAtk();
    }
}

void RoleWeapon::InitWeaponData(const WeaponData* data, Weapon* item, int partIdx) {
    const bool dropped = !rWeaponDatasList.empty();
    // The held weapon goes first, while its record is still the current one; its skill ends before
    // the drop, which leaves a ground copy in an arena battle.
    if (dropped) {
        EndBigMove();
        DropWeapon(0, true);
    }
    auto record = std::make_unique<RoleWeaponData>();
    record->item = item;
    record->data = data;
    record->connectedPartIdx = partIdx;
    record->canBlock = data->sdWeapon->canBlock;
    curRoleWeaponData_ = record.get();
    rWeaponDatasList.push_back(std::move(record));
    // Marked only after the drop. A forced pickup can reuse the old weapon's bone, and the drop
    // would otherwise clear the new mark.
    const auto point = rWeaponRootsDic.find(partIdx);
    if (point != rWeaponRootsDic.end()) {
        point->second.hasWeapon = true;
    }
    Role* owner = role();
    // OnSelfWinGame also switches this effect. Here it is shown again only for a fighter the user
    // steers who has some energy left.
    if (dropped && owner && owner->rBottom) {
        owner->rBottom->SetBigMoveEftActive(owner->curEnergy > 0 && owner->realControll);
    }
}

bool RoleWeapon::FindConnectedPartIdxs(const WeaponData* data, bool force, int& partIdx) {
    partIdx = -1;
    Role* owner = role();
    if (!owner || !owner->apr) {
        return false;
    }
    const std::vector<int32_t>& bones = data->sdWeapon->cntedBodyPartIdx;
    // The row's order is the preference. With bones 5 and 7 listed and 5 taken, the answer is 7;
    // with both taken it is 5 when forced and a refusal otherwise.
    for (const int32_t bone : bones) {
        const auto point = rWeaponRootsDic.find(bone);
        if (point == rWeaponRootsDic.end() || !point->second.root || point->second.hasWeapon) {
            continue;
        }
        partIdx = point->second.partIdx;
        // Set once and kept until the next Init. The pointer stays valid because adding entries to
        // a std::map does not move the existing ones.
        if (!curWeaponRoot_) {
            curWeaponRoot_ = &point->second;
        }
        return true;
    }
    // A forced pickup may name an occupied bone, because InitWeaponData drops the held weapon
    // before the new one is hung.
    if (!force || bones.empty()) {
        return false;
    }
    const auto first = rWeaponRootsDic.find(bones.front());
    if (first == rWeaponRootsDic.end()) {
        return false;
    }
    partIdx = first->second.partIdx;
    return true;
}

void RoleWeapon::SetWeaponPos(const WeaponData* data, Weapon* weapon, int partIdx, bool setScale) {
    const auto point = rWeaponRootsDic.find(partIdx);
    if (!weapon || !data || point == rWeaponRootsDic.end() || !point->second.root) {
        return;
    }
    engine::Transform* root = point->second.root.get();
    engine::Transform* weaponTrans = weapon->transform();
    // The local values are kept on reparenting; position and rotation are then overwritten, and
    // the scale is corrected only on request.
    weaponTrans->SetParent(root, false);
    glm::vec3 offset(0.0f);
    // The first entry for this weapon wins; without one the weapon sits exactly on the attach
    // point.
    for (const WeaponPosOffsetCfg& cfg : point->second.posOffsetConfigsList) {
        if (cfg.weaponID == weapon->itemID) {
            offset = cfg.offset;
            break;
        }
    }
    weaponTrans->SetLocalPosition(offset);
    weaponTrans->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (setScale) {
        // Undoes the attach point's and this holder's own scale, axis by axis. Under a point
        // scaled 0.5 and a holder scaled 1, a weapon of scale 1 becomes 2 and still looks 1 in
        // size. No component may be zero, and scales of objects between the two are not counted.
        const glm::vec3 divisor = root->localScale() * transform()->localScale();
        weaponTrans->SetLocalScale(weaponTrans->localScale() / divisor);
    }

    Role* owner = role();
    APRController* apr = owner ? owner->apr.get() : nullptr;
    const APRPartHolder* muzzleBone = apr ? apr->GetBodyPart(data->sdWeapon->bulletInitPartIdx) : nullptr;
    engine::Transform* muzzle = weapon->bulletInitPos.get();
    if (!muzzleBone || !muzzle) {
        return;
    }
    weapon->SetBulletInitPosData();
    // The muzzle leaves the weapon for the row's bone, so shots start from a fixed offset on the
    // body instead of following the weapon's own pose.
    muzzle->SetParent(muzzleBone->transform(), false);
    muzzle->SetLocalPosition(Framework::MathUtil::GetVector(data->sdWeapon->shootLineOffset));
    muzzle->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void RoleWeapon::SetWeaponRoot(int idx, engine::Transform* newRoot) {
    // An unknown bone gets a new entry. A known one keeps its offsets and its hasWeapon mark, and
    // a weapon already hanging there moves only at the next SetWeaponPos.
    RoleWeaponRoot& point = rWeaponRootsDic[idx];
    point.partIdx = idx;
    point.root = newRoot;
}

void RoleWeapon::SetWeaponCameraPos(const std::any&) {
    const StaticData::SDWeapon* row = RowOf(CurWeaponData());
    Role* owner = role();
    if (Main::CurGameType() == GameType::Home || !row || !owner) {
        return;
    }
    MainCamera* camera = owner->mainCamera.get();
    if (camera) {
        camera->BackToInit(-1);
    }
    if (owner->rCamera) {
        owner->rCamera->SetRoleCameraPos(camera, row->cameraOffset, row->cameraMoveRate);
    }
}

void RoleWeapon::RefreshWeaponSkin(const std::string& weaponId, engine::GameObject* weapon) {
    if (!weapon || std::find(std::begin(kFixedSkinWeapons), std::end(kFixedSkinWeapons), weaponId) !=
                       std::end(kFixedSkinWeapons)) {
        return;
    }
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!loader) {
        return;
    }
    const std::string path = kWeaponMaterialPath + weaponId +
                             (WeaponArchives::GetWeaponSkin(weaponId) != 0 ? "_02.mat" : "_01.mat");
    const std::shared_ptr<Framework::ResourceInfo> info = loader->LoadAssetSync(path);
    std::shared_ptr<engine::Material> material =
        info ? info->RequireAsset<engine::Material>(weapon) : nullptr;
    // On failure the meshes keep the material they had.
    if (!material) {
        engine::Log::Error("RoleWeapon: cannot load the weapon material " + path);
        return;
    }
    std::vector<engine::MeshRenderer*> renderers;
    weapon->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        renderer->SetSharedMaterial(material);
    }
    // The glow goes on the materials the weapon draws with, and those are the skin's now.
    if (Weapon* item = weapon->GetComponent<Weapon>(); item && item->wMatHandler) {
        item->wMatHandler->GatherMats();
    }
}

void RoleWeapon::DropWeapon(bool resumeWeapon) {
    DropWeapon(0, resumeWeapon);
}

void RoleWeapon::DropWeapon(int weaponIdx, bool resumeWeapon) {
    if (weaponIdx < 0 || weaponIdx >= static_cast<int>(rWeaponDatasList.size())) {
        return;
    }
    RoleWeaponData* record = rWeaponDatasList[static_cast<size_t>(weaponIdx)].get();
    const StaticData::SDWeapon* row = RowOf(record->data);
    Weapon* hand = record->item.get();
    Weapon* origin = record->originItem.get();
    // Only this branch leaves something behind, and it builds a fresh ground object, so the
    // picked-up original is destroyed here as well.
    if (resumeWeapon && row && InGame(GameType::NormalFight)) {
        if (origin) {
            engine::Destroy(origin->gameObject());
        }
        Weapon* ground = InstantiateWeapon(row->groundPrefab);
        if (hand) {
            engine::Destroy(hand->gameObject());
        }
        if (ground) {
            // Set before OnDroped, so the link to the dropping character is already there when the
            // drop is handled.
            ground->lastPickedRole = role();
            WeaponDropedData dropData;
            dropData.dropedOffset = row->dropXZOffset;
            ground->OnDroped(dropData);
        }
    } else {
        if (hand) {
            engine::Destroy(hand->gameObject());
        }
        if (origin) {
            engine::Destroy(origin->gameObject());
        }
    }

    // Taken while the record is alive, since the erase below frees it.
    const bool wasCurrent = record == curRoleWeaponData_;
    // The block list and blockedWeaponData hold plain pointers to the record, so both must let go
    // before it is freed.
    TryRemoveBlock(record);
    if (blockedWeaponData == record) {
        blockedWeaponData = nullptr;
    }
    const auto point = rWeaponRootsDic.find(record->connectedPartIdx);
    if (point != rWeaponRootsDic.end()) {
        point->second.hasWeapon = false;
    }
    QuitAtk();
    ClearWeaponUpgradeData();
    // The record leaves the list only now: the attack's end and the buffs' removal above still see it.
    rWeaponDatasList.erase(rWeaponDatasList.begin() + weaponIdx);
    if (Main::CurGameType() != GameType::Home) {
        Role* owner = role();
        if (MainCamera* camera = owner ? owner->mainCamera.get() : nullptr) {
            camera->BackToInit(-1);
        }
    }
    // Without this the current pointer would dangle after the erase.
    if (wasCurrent) {
        curRoleWeaponData_ = rWeaponDatasList.empty() ? nullptr : rWeaponDatasList.front().get();
    }
}

Weapon* RoleWeapon::GetCurWeapon() const {
    return curRoleWeaponData_ ? curRoleWeaponData_->item.get() : nullptr;
}

bool RoleWeapon::HasWeapon() const {
    return GetCurWeapon() != nullptr;
}

glm::vec3 RoleWeapon::GetCurBulletInitPos() const {
    const Weapon* weapon = GetCurWeapon();
    const engine::Transform* muzzle = weapon ? weapon->bulletInitPos.get() : nullptr;
    return muzzle ? muzzle->position() : glm::vec3(0.0f);
}

bool RoleWeapon::StartAtk() {
    Weapon* weapon = GetCurWeapon();
    // A missing handler does not prevent an attack; one that exists may veto it.
    if (!canAtk || isInAtk || !weapon || (curHandler_ && !curHandler_->CanStartAtk())) {
        return false;
    }
    isInAtk = true;
    // The request is used up here, so one request gives one attack; the next comes from EndAtk or
    // another caller.
    needAtk = false;
    resumeAtkTime = GetTotalAtkTime();
    Role* owner = role();
    if (RoleStateAnim* stateAnim = owner ? owner->rStateAnim.get() : nullptr) {
        stateAnim->SetIsAtk(true);
        stateAnim->StartPlayWeaponAnim(weapon->itemID);
    }
    // A weapon that does not shoot starts its own attack animation and has no firing moment. A gun
    // fires once atkPoint seconds have passed, or within this call when atkPoint is 0 or less.
    if (!weapon->canShoot) {
        weapon->SetWeaponAtkAnim(true);
    } else if (const float atkPoint = RowOf(CurWeaponData())->atkPoint; atkPoint <= 0) {
        OnAtkPointEnd({});
    } else {
        // Drops a firing countdown left from an earlier attack, so one start does not fire twice.
        Main::RemoveCountdown(atkPointEndCountdownIdx);
        atkPointEndCountdownIdx = Main::RegistCountdown(atkPoint, AtkPointEndAction);
    }
    if (curHandler_) {
        curHandler_->OnStartAtk();
    }
    return true;
}

void RoleWeapon::EndAtk() {
    if (!isInAtk) {
        return;
    }
    Role* owner = role();
    if (RoleStateAnim* stateAnim = owner ? owner->rStateAnim.get() : nullptr) {
        stateAnim->SetIsAtk(false);
    }
    if (APRController* apr = owner ? owner->apr.get() : nullptr) {
        apr->QuitPlayAnim(APRAnimType::Atk);
    }
    // Cleared before the request and the callbacks, so a listener that calls EndAtk or QuitAtk
    // returns at once instead of ending the attack again.
    isInAtk = false;
    // Placed before EndAtkAction, so its listeners already find the next request pending or
    // needAtk set.
    ReRequireAtk(false);
    if (curHandler_) {
        curHandler_->OnEndAtk();
    }
    if (owner) {
        owner->OnEndAtk();
    }
    EndAtkAction.Invoke();
}

void RoleWeapon::QuitAtk() {
    if (!isInAtk) {
        return;
    }
    isInAtk = false;
    // Where EndAtk asks for another round, this withdraws the request, and the next line cancels a
    // shot that has not been fired yet. EndAtk leaves that shot alone.
    RemoveRequireAtk();
    Main::RemoveCountdown(atkPointEndCountdownIdx);
    if (Weapon* weapon = GetCurWeapon()) {
        weapon->OnQuitAtk();
    }
    Role* owner = role();
    if (RoleStateAnim* stateAnim = owner ? owner->rStateAnim.get() : nullptr) {
        stateAnim->SetIsAtk(false);
    }
    if (APRController* apr = owner ? owner->apr.get() : nullptr) {
        apr->QuitPlayAnim(APRAnimType::Atk);
    }
    if (curHandler_) {
        curHandler_->OnEndAtk();
    }
    if (owner) {
        owner->OnEndAtk();
    }
    EndAtkAction.Invoke();
}

void RoleWeapon::RequireAtk(const std::any&) {
    // The countdown has fired, so its id is forgotten; GetResumeAtkTime reads -1 as nothing
    // pending.
    requireAtkCountdownIdx = -1;
    needAtk = true;
}

void RoleWeapon::RemoveRequireAtk() {
    Main::RemoveCountdown(requireAtkCountdownIdx);
    needAtk = false;
}

void RoleWeapon::ReRequireAtk(bool isForce) {
    if (!isForce && (!curHandler_ || curHandler_->CantCircleRequireAtk())) {
        return;
    }
    const WeaponData* data = CurWeaponData();
    const Weapon* weapon = GetCurWeapon();
    if (!data || !weapon) {
        return;
    }
    // Only guns cool down. An interval of 0.8 with cdMultiple 0.5 gives 0.4 seconds, while other
    // weapons ask again at once.
    const float requireTime =
        weapon->canShoot ? GetWeaponUpdgradeData(EWeaponProperty::atkInterval) * cdMultiple : 0.0f;
    CircleRequireAtk(requireTime, isForce);
}

void RoleWeapon::CircleRequireAtk(float requireTime, bool force) {
    if (!curHandler_ || (!force && curHandler_->CantCircleRequireAtk()) || !HasWeapon()) {
        return;
    }
    // At most one request counts down at a time. A needAtk that is already set is not withdrawn by
    // a new delay.
    Main::RemoveCountdown(requireAtkCountdownIdx);
    if (requireTime != 0) {
        requireAtkCountdownIdx = Main::RegistCountdown(requireTime, RequireAtkAction);
    } else {
        needAtk = true;
    }
}

void RoleWeapon::SetCanAtk(bool value, bool isForce) {
    // The forced form skips every condition below, including the one for home.
    if (isForce) {
        canAtk = value;
        return;
    }
    if (Main::CurGameType() == GameType::Home) {
        return;
    }
    Role* owner = role();
    // Attacking does not come back on while a blow is still being taken or after the user has won.
    if (value && ((owner && owner->beHit) || SelfWonBattle())) {
        return;
    }
    // An endless-shooting skill is not stopped by an unforced ban.
    if (!value && IsInBigMove && curBigMoveType == BigMoveType::EndlessShoot) {
        return;
    }
    canAtk = value;
}

float RoleWeapon::GetTotalAtkTime() const {
    const Weapon* weapon = GetCurWeapon();
    const StaticData::SDWeapon* row = RowOf(CurWeaponData());
    if (!weapon || !row) {
        return 0;
    }
    // Such an attack is ended by something other than the clock: a release, a hit, a drop, death
    // or victory.
    if ((IsInBigMove && curBigMoveType == BigMoveType::EndlessShoot) || !weapon->canShoot) {
        return kFloatMax;
    }
    // For example, 3 bullets at 0.2 seconds apart make an attack of 0.6 seconds.
    return GetWeaponUpdgradeData(EWeaponProperty::singleAtkBulletCnt) * row->bulletIntervalTime;
}

bool RoleWeapon::InEndlessAtk() const {
    const Weapon* weapon = GetCurWeapon();
    // Any active skill makes a non-shooting weapon's attack endless, so in OnStartBeHit blows do
    // not interrupt it.
    return IsInBigMove && (curBigMoveType == BigMoveType::EndlessShoot || (weapon && !weapon->canShoot));
}

float RoleWeapon::GetResumeAtkTime() const {
    if (isInAtk) {
        return 0;
    }
    const StaticData::SDWeapon* row = RowOf(CurWeaponData());
    if (!HasWeapon() || !row) {
        return kFloatMax;
    }
    if (row->atkType == static_cast<int>(WeaponAtkType::Self) || InEndlessAtk()) {
        return 0;
    }
    // A request already made waits only for permission, and nothing tells when that will come,
    // hence the largest float.
    if (needAtk) {
        return canAtk ? 0 : kFloatMax;
    }
    const Main* main = Main::Instance.get();
    if (requireAtkCountdownIdx == -1 || !main || !main->countdownHelper) {
        return 0;
    }
    // Clamped, so a countdown already past its time reads as ready rather than negative.
    return std::max(0.0f, main->countdownHelper->GetResumeTime(requireAtkCountdownIdx));
}

void RoleWeapon::OnAtkPointEnd(const std::any&) {
    // Forgotten first, as the countdown is spent. QuitAtk, which DropWeapon calls, cancels it
    // earlier, so a replaced weapon's countdown does not fire the new one.
    atkPointEndCountdownIdx = -1;
    if (Weapon* weapon = GetCurWeapon()) {
        weapon->OnAtkPointEnd();
    }
}

float RoleWeapon::GetRequireAtkTime(float initialTime) const {
    return cdMultiple * initialTime;
}

void RoleWeapon::OnAtkTimeEnd(const std::any&) {}

void RoleWeapon::OnRebirth() {}

void RoleWeapon::StartFlashWeapon() {}

void RoleWeapon::StopFlashWeapon() {}

float RoleWeapon::GetWeaponUpdgradeData(EWeaponProperty property) const {
    const Weapon* weapon = GetCurWeapon();
    const Role* owner = role();
    if (!weapon || !owner) {
        return 0;
    }
    const std::string& id = weapon->itemID;
    // Both conditions matter: a main-player kind that the user does not steer takes the numbers of
    // the computer-led characters.
    if (owner->realControll && owner->rType == RoleType::MainPlayer) {
        return WeaponPropertyItem::GetSelfPropertyData(id, property);
    }
    return WeaponPropertyItem::GetAIPropertyData(id, WeaponLvlFor(id), property);
}

int RoleWeapon::GetWeaponLvl() const {
    const Weapon* weapon = GetCurWeapon();
    return WeaponLvlFor(weapon ? weapon->itemID : std::string());
}

int RoleWeapon::WeaponLvlFor(const std::string& weaponId) const {
    const Role* owner = role();
    if (!owner) {
        return 1;
    }
    // Tested before the kind, so an unsteered fighter's level comes from its own row and the
    // user's archive is not read for it.
    if (!owner->realControll) {
        return owner->sdRole ? owner->sdRole->weaponLv : 1;
    }
    if (owner->rType != RoleType::MainPlayer) {
        return 1;
    }
    const Main* main = Main::Instance.get();
    const bool onTrial = main && !weaponId.empty() && main->lastTryWeapon == weaponId;
    // The trial outranks ownership: a weapon owned at level 4 but also the last one tried fights
    // at 13. An empty id counts as not owned.
    if (weaponId.empty() || !WeaponArchives::HasWeapon(weaponId) || onTrial) {
        return kMaxWeaponLvl;
    }
    return WeaponArchives::GetWeaponLvlWithTalent(weaponId);
}

void RoleWeapon::InitWeaponUpdgradeData() {
    Role* owner = role();
    if (APRController* apr = owner ? owner->apr.get() : nullptr) {
        // The level's value is a walking bonus (0.02 walks 2 % faster); the buff is its factor.
        apr->SetSpeedBuff(kUpgradeBuffKey, 1 + GetWeaponUpdgradeData(EWeaponProperty::addSpeed));
    }
    Weapon* weapon = GetCurWeapon();
    const WeaponData* data = CurWeaponData();
    // For weapons that attack by themselves, atkInterval serves as an attack-speed factor, not as
    // seconds. The buff is stored first and UpdateAtkSpeed then applies it.
    if (weapon && data && data->CanSelfAtk()) {
        weapon->SetHitAtkSpeedBuff(kUpgradeBuffKey, GetWeaponUpdgradeData(EWeaponProperty::atkInterval));
        weapon->UpdateAtkSpeed();
    }
}

// Undoes InitWeaponUpdgradeData under the same key. It works on the current weapon, so it has to
// run before that record is replaced.
void RoleWeapon::ClearWeaponUpgradeData() {
    Role* owner = role();
    if (APRController* apr = owner ? owner->apr.get() : nullptr) {
        apr->RemoveSpeedBuff(kUpgradeBuffKey);
    }
    Weapon* weapon = GetCurWeapon();
    const WeaponData* data = CurWeaponData();
    if (weapon && data && data->CanSelfAtk()) {
        weapon->RemoveAtkSpeedBuff(kUpgradeBuffKey);
        weapon->UpdateAtkSpeed();
    }
}

void RoleWeapon::SetHitForceBuff(const std::string& key, float multi) {
    // A source that sets its buff again replaces the old value instead of stacking with it.
    hitForceBuffs[key] = multi;
}

void RoleWeapon::RemoveHitForceBuff(const std::string& key) {
    hitForceBuffs.erase(key);
}

void RoleWeapon::ClearHitForceBuff() {
    hitForceBuffs.clear();
}

float RoleWeapon::HitForceMulti() const {
    // Buffs of 1.5 and 1.2 give 1.7, not the product 1.8; with no buffs the result is 1.
    return Framework::MathUtil::StackMultipliers(hitForceBuffs);
}

bool RoleWeapon::CanBlock(const glm::vec3& atkDir, RoleWeaponData*& data) {
    for (RoleWeaponData* entry : canBlockWeaponsList) {
        // Noted before the test. The loop stops at the first success, so after a true result this
        // is the weapon DoBlock strikes back with.
        blockedWeaponData = entry;
        Weapon* weapon = entry->item.get();
        if (weapon && weapon->CanBlock(atkDir)) {
            data = entry;
            return true;
        }
    }
    data = nullptr;
    return false;
}

void RoleWeapon::SetWeaponBlock(RoleWeaponData* data) {
    // Null and repeated records are ignored. The repeat check matters because both the pickup and
    // every game start add the weapon.
    if (data && std::find(canBlockWeaponsList.begin(), canBlockWeaponsList.end(), data) ==
                    canBlockWeaponsList.end()) {
        canBlockWeaponsList.push_back(data);
    }
}

void RoleWeapon::TryRemoveBlock(RoleWeaponData* data) {
    // Only the list entry goes; the record itself belongs to rWeaponDatasList.
    std::erase(canBlockWeaponsList, data);
}

void RoleWeapon::DoBlock(Role* victim) {
    const StaticData::SDWeapon* row = blockedWeaponData ? RowOf(blockedWeaponData->data) : nullptr;
    if (!victim || !row) {
        return;
    }
    const Weapon* weapon = blockedWeaponData->item.get();
    const engine::Transform* blockDir = weapon ? weapon->blockDir.get() : nullptr;
    AttackInfo info;
    // The roles are turned round: the character that blocked becomes the attacker, and the numbers
    // come from the blocking weapon's row rather than from the blow it stopped.
    info.attacker = role();
    info.victim = victim;
    info.damage = row->damage;
    info.hitYOffset = row->hitYOffset;
    info.hitObjType = HitObjType::Weapon;
    info.bulletHitType = BulletHitType::Null;
    info.hitPoint = blockDir ? blockDir->position() : glm::vec3(0.0f);
    info.hitDir = glm::vec3(0.0f);
    info.hitForce = static_cast<float>(row->blockForce);
    info.hitTime = row->blockHitTime;
    info.hitForceDecrease = row->blockImpulse;
    victim->OnBeHit(info, true);
    // Cleared after use, so one block answers with one counter-hit; a second call without a new
    // block does nothing.
    blockedWeaponData = nullptr;
}

void RoleWeapon::BlockBullet(const StaticData::SDBullet*) {}

const WeaponData* RoleWeapon::CurWeaponData() const {
    return curRoleWeaponData_ ? curRoleWeaponData_->data : nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleWeapon)
