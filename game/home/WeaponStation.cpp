/*
 * Shows a weapon on a stand and reacts to the user's character walking onto it. Awake finds the
 * children and registers the stand, Start runs InitWeapon, which works out the state from the
 * weapon archive, and ShowDisplay makes the model; InitWeapon runs again after a claim to rebuild
 * both. The main stage takes its weapon id from the archive, an ordinary stand keeps the one it
 * was set up with. The static references are shared by the stands and outlive a scene, so
 * OnDestroy takes a stand's own ones out.
 */
#include "game/home/WeaponStation.h"

#include "fighters/weapons/ETriggerType.h"
#include "screens/notices/MainScreens.h"
#include "screens/weapon/UIWeaponTips.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeapon.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "game/home/SelfCamera.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <algorithm>

namespace Zor {

namespace {

constexpr const char* kPlayerTag = "Player";
// The camera's ease toward the stand while its weapon screen opens.
constexpr float kCameraRate = 0.05f;
// Seconds of the display's turn toward and away from the user's character.
constexpr float kChooseFade = 0.1f;

} // namespace

// Defined here because the header merely declares UIWeaponTips, and the unique_ptr needs the
// complete type to delete it.
WeaponStation::WeaponStation() = default;
WeaponStation::~WeaponStation() = default;

void WeaponStation::Fields(engine::FieldVisitor& visitor) {
    visitor("weaponId", weaponId);
    visitor("mainStage", mainStage);
    visitor("weaponScale", weaponScale);
    visitor("offset", offset);
    visitor("angle", angle);
}

engine::GameObject* WeaponStation::Child(std::string_view name) const {
    engine::Transform* child = transform()->Find(name);
    if (!child) {
        engine::Log::Error("WeaponStation " + gameObject()->name + ": no child \"" + std::string(name) + "\"");
        return nullptr;
    }
    return child->gameObject();
}

void WeaponStation::Awake() {
    _unlockingEffect = Child("UnlockingEffect");
    _newWeaponEff = Child("NewWeaponEff");
    _finishEffect = Child("FinishEffect");
    engine::GameObject* point = Child("WeaponPoint");
    _weaponPoint = point ? point->transform() : nullptr;
    // The main stage stays out of the dictionary because its weapon changes; a lookup by id must
    // lead to the weapon's own stand. Of two ordinary stands with the same id, the one that wakes
    // last is found.
    if (!mainStage && !weaponId.empty()) {
        _weaponStationDic[weaponId] = this;
    }
    // The list is kept across scenes, so a stand loaded again finds its id already there and adds
    // nothing.
    if (!weaponId.empty() && std::find(_allWeaponList.begin(), _allWeaponList.end(), weaponId) == _allWeaponList.end()) {
        _allWeaponList.push_back(weaponId);
    }
}

void WeaponStation::Start() {
    InitWeapon(false);
}

void WeaponStation::Update() {
    if (mainStage && _weaponTips) {
        _weaponTips->Update(engine::Time::deltaTime());
    }
}

void WeaponStation::OnApplicationPause(bool paused) {
    // Update feeds the label frame seconds; after a pause the label re-reads the remaining time
    // instead of relying on them.
    if (!paused && _weaponTips) {
        _weaponTips->RefreshTime();
    }
}

void WeaponStation::OnDestroy() {
    // Only this stand's entries go: a stand removed on its own leaves the others findable.
    std::erase_if(_weaponStationDic, [this](const auto& entry) { return entry.second.get() == this; });
    if (_curTriggerStation.get() == this) {
        _curTriggerStation = nullptr;
    }
    if (_mainStation.get() == this) {
        _mainStation = nullptr;
    }
    _weaponTips.reset();
}

WeaponStation* WeaponStation::FindWeaponStation(const std::string& id) {
    const auto found = _weaponStationDic.find(id);
    return found == _weaponStationDic.end() ? nullptr : found->second.get();
}

WeaponStation* WeaponStation::mainStation() {
    return _mainStation.get();
}

WeaponStation* WeaponStation::curTriggerStation() {
    return _curTriggerStation.get();
}

const std::vector<std::string>& WeaponStation::allWeaponList() {
    return _allWeaponList;
}

// Clears the old model first, then settles state, row and display in that order, since ShowDisplay
// reads both the state and the row. An ordinary stand whose weapon is not owned ends with None and
// no model.
void WeaponStation::InitWeapon(bool generateNew) {
    ClearDisplay();
    EWeaponState state = EWeaponState::None;
    _weaponState = state;
    if (mainStage) {
        _mainStation = this;
        weaponId = WeaponArchives::curMainStageWeapon();
        if (weaponId.empty()) {
            SetWeaponState(EWeaponState::None);
            if (_weaponTips) {
                _weaponTips->Hide();
            }
        } else {
            if (!_weaponTips) {
                _weaponTips = std::make_unique<UIWeaponTips>(this);
            }
            // A wait of exactly nothing left is over.
            state = WeaponArchives::GetWeaponLeftTime(weaponId) > 0 ? EWeaponState::Unlocking : EWeaponState::CanGet;
            SetWeaponState(state);
            // SetWeaponState tells the label about CanGet alone, so this call is what brings
            // Unlocking to it.
            _weaponTips->SetState(state);
        }
    }
    _sdWeapon = weaponId.empty() ? nullptr : StaticData::SDWeapon::GetData(weaponId);
    if (!weaponId.empty() && !_sdWeapon) {
        engine::Log::Error("WeaponStation " + gameObject()->name + ": no weapon row \"" + weaponId + "\"");
    }
    const bool owned = _sdWeapon && WeaponArchives::HasWeapon(weaponId);
    // Ownership outranks the countdown: on the main stage it replaces the Unlocking or CanGet set
    // above.
    if (owned) {
        SetWeaponState(EWeaponState::Finished);
    }
    if (_sdWeapon && (mainStage || owned)) {
        ShowDisplay(generateNew);
    }
}

void WeaponStation::ShowDisplay(bool generateNew) {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    const std::string path = kWeaponFolder + _sdWeapon->displayPrefab;
    engine::GameObject* display = loader ? loader->InstantiatePrefab(path) : nullptr;
    if (!display) {
        engine::Log::Error("WeaponStation " + gameObject()->name + ": no display template " + path);
        return;
    }
    RoleWeapon::RefreshWeaponSkin(weaponId, display);
    if (engine::Transform* point = _weaponPoint.get()) {
        display->transform()->SetParent(point, false);
    }
    // Set after the parenting, so the zero position and identity rotation (w comes first in glm's
    // constructor) put the model exactly on the weapon point.
    display->transform()->SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
    if (engine::Transform* inner = display->transform()->Find("GameObject")) {
        inner->SetLocalScale(weaponScale);
    } else {
        engine::Log::Error("WeaponStation: display template " + path + " has no child \"GameObject\"");
    }
    _weaponGo = display;
    _animator = display->GetComponentInChildren<engine::Animator>(true);
    // SetWeaponState asked for this animation before the model existed, when PlayDisplay had no
    // animator, so it is asked for again here. The appearance comes second, so it is the last
    // request when a new weapon is also ready to claim.
    if (_weaponState == EWeaponState::CanGet) {
        PlayDisplay("Weapon_Display_Obtainable");
    }
    if (generateNew) {
        PlayDisplay("Weapon_Display_Appear");
    }
}

void WeaponStation::ClearDisplay() {
    if (engine::GameObject* display = _weaponGo.get()) {
        engine::Destroy(display);
    }
    _weaponGo = nullptr;
    _animator = nullptr;
}

void WeaponStation::PlayDisplay(std::string_view state, float fade) {
    engine::Animator* animator = _animator.get();
    if (!animator) {
        return;
    }
    if (fade > 0) {
        animator->CrossFadeInFixedTime(state, fade);
    } else {
        animator->Play(state, -1, 0);
    }
}

void WeaponStation::SetWeaponState(EWeaponState state) {
    _weaponState = state;
    // Switching the three off before turning one on keeps two from showing together; None leaves
    // them off, and a missing child is passed over.
    for (const auto* effect : {&_unlockingEffect, &_newWeaponEff, &_finishEffect}) {
        if (engine::GameObject* object = effect->get()) {
            object->SetActive(false);
        }
    }
    const engine::Ref<engine::GameObject>* shown = nullptr;
    switch (state) {
    case EWeaponState::Finished:
        shown = &_finishEffect;
        break;
    case EWeaponState::Unlocking:
        shown = &_unlockingEffect;
        break;
    case EWeaponState::CanGet:
        shown = &_newWeaponEff;
        if (_weaponTips) {
            _weaponTips->SetState(EWeaponState::CanGet);
        }
        PlayDisplay("Weapon_Display_Obtainable");
        break;
    case EWeaponState::None:
        break;
    }
    if (engine::GameObject* object = shown ? shown->get() : nullptr) {
        object->SetActive(true);
    }
}

void WeaponStation::RefreshTime() {
    if (_weaponTips) {
        _weaponTips->RefreshTime();
    }
}

void WeaponStation::ShowNewWeaponOnMainStage() {
    if (!_weaponGo) {
        return;
    }
    // weaponId still names the claimed weapon here. InitWeapon(true) below overwrites it with the
    // next one, so the claimed weapon's own stand must be refreshed first.
    if (WeaponStation* own = FindWeaponStation(weaponId)) {
        own->InitWeapon(false);
    }
    InitWeapon(true);
}

void WeaponStation::OpenSpeedWeaponUI() {
    if (weaponId.empty()) {
        return;
    }
    MainScreens::Open(Framework::WeaponItemUI, {_sdWeapon, this});
    if (const engine::Transform* point = _weaponPoint.get()) {
        // The offset is added to a world position, hence the move outside the rig; without a
        // weapon point the camera still takes the pitch.
        SelfCamera::MoveTo(point->position() + offset, kCameraRate, true);
    }
    SelfCamera::PitchTo(angle, kCameraRate);
}

bool WeaponStation::IsSelf(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag(kPlayerTag);
}

void WeaponStation::OnTriggerEnter(engine::Collider* other) {
    if (!IsSelf(other)) {
        return;
    }
    // Set before the ownership check, so a stand that opens no ring still becomes the current one.
    _curTriggerStation = this;
    if (mainStage) {
        MainScreens::Open(Framework::CircleTipsUI, {ETriggerType::SpeedUpWeapon, kTriggerTime, this});
    } else if (_sdWeapon && WeaponArchives::HasWeapon(weaponId)) {
        MainScreens::Open(Framework::CircleTipsUI, {ETriggerType::Weapon, kTriggerTime, _sdWeapon});
        PlayDisplay("Weapon_Display_Choose01", kChooseFade);
    }
}

void WeaponStation::OnTriggerExit(engine::Collider* other) {
    // The stand entered last is the one that may close the ring: when the character reaches stand
    // B before leaving A, A's exit leaves B's ring open. The reference itself is kept after the
    // exit.
    if (!IsSelf(other) || _curTriggerStation.get() != this) {
        return;
    }
    if (!mainStage) {
        PlayDisplay("Weapon_Display_Choose02", kChooseFade);
    }
    MainScreens::Close(Framework::CircleTipsUI);
}

engine::Transform* WeaponStation::weaponPoint() const {
    return _weaponPoint.get();
}

engine::GameObject* WeaponStation::weaponGo() const {
    return _weaponGo.get();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponStation)
