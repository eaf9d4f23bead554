#pragma once

#include "game/home/EWeaponState.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zor {

// A weapon's display stand on the home island, or the main stage that shows the weapon being unlocked.
class WeaponStation : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The ordinary stand of a weapon id in the loaded scene, or null.
    static WeaponStation* FindWeaponStation(const std::string& id);
    // The main stage of the loaded scene, or null.
    static WeaponStation* mainStation();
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

    std::string weaponId;
    bool mainStage = false;
};

} // namespace Zor
