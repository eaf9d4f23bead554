#pragma once

#include "game/home/EWeaponState.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class Animator;
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace StaticData {
class SDWeapon;
}

namespace Zor {

class UIWeaponTips;

// A weapon's display stand on the home island, or the main stage that shows the weapon being unlocked.
class WeaponStation : public engine::Behaviour {
public:
    // Seconds the user's character stands on a stand before its ring is full.
    static constexpr float kTriggerTime = 1.2f;
    // Where the display templates are.
    static constexpr const char* kWeaponFolder = "Assets/ABData/Prefabs/Weapon/";

    WeaponStation();
    ~WeaponStation() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The ordinary stand of a weapon id in the loaded scene, or null.
    static WeaponStation* FindWeaponStation(const std::string& id);
    // The main stage of the loaded scene, or null.
    static WeaponStation* mainStation();
    // The stand the user's character entered last, or null.
    static WeaponStation* curTriggerStation();
    // Every weapon id of any stand seen since launch, in the order first seen.
    static const std::vector<std::string>& allWeaponList();

    void InitWeapon(bool generateNew);
    void SetWeaponState(EWeaponState state);
    // Re-reads the remaining unlock time into the label.
    void RefreshTime();
    // The main stage's weapon was claimed and the next one put on it.
    void ShowNewWeaponOnMainStage();
    // Opens the weapon screen for this stand and flies the camera to it.
    void OpenSpeedWeaponUI();

    engine::Transform* weaponPoint() const;
    engine::GameObject* weaponGo() const;
    const StaticData::SDWeapon* sdWeapon() const { return _sdWeapon; }
    EWeaponState weaponState() const { return _weaponState; }
    // The countdown label over the main stage, or null.
    UIWeaponTips* weaponTips() const { return _weaponTips.get(); }

    std::string weaponId;
    bool mainStage = false;
    // The scale of the displayed weapon's inner child "GameObject".
    glm::vec3 weaponScale{1, 1, 1};
    // The camera's offset from the weapon point, and its pitch in degrees, while the weapon screen is open.
    glm::vec3 offset{0};
    float angle = 0;

private:
    engine::GameObject* Child(std::string_view name) const;
    void ShowDisplay(bool generateNew);
    void ClearDisplay();
    void PlayDisplay(std::string_view state, float fade = 0);
    static bool IsSelf(const engine::Collider* other);

    static inline engine::Ref<WeaponStation> _curTriggerStation;
    static inline engine::Ref<WeaponStation> _mainStation;
    static inline std::unordered_map<std::string, engine::Ref<WeaponStation>> _weaponStationDic;
    static inline std::vector<std::string> _allWeaponList;

    // The children "UnlockingEffect", "NewWeaponEff" and "FinishEffect": one of them is on at a time.
    engine::Ref<engine::GameObject> _unlockingEffect;
    engine::Ref<engine::GameObject> _newWeaponEff;
    engine::Ref<engine::GameObject> _finishEffect;
    // The child "WeaponPoint" the displayed weapon hangs from.
    engine::Ref<engine::Transform> _weaponPoint;
    // The displayed weapon, and its animator.
    engine::Ref<engine::GameObject> _weaponGo;
    engine::Ref<engine::Animator> _animator;
    // The row of weaponId; null without one.
    const StaticData::SDWeapon* _sdWeapon = nullptr;
    EWeaponState _weaponState = EWeaponState::None;
    // The main stage's countdown label, made the first time it has a weapon.
    std::unique_ptr<UIWeaponTips> _weaponTips;
};

} // namespace Zor
