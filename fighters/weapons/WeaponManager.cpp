/*
 * Sends weapons back into the arena and tidies up the ones left on the ground. RebirthWeapon lists
 * each weapon it sends out, and the two end handlers walk that list. Picking a weapon up does not
 * unlist it here: whether it is held is read from pickedRole at the time of the walk.
 */
#include "fighters/weapons/WeaponManager.h"

#include "data/static/SDConstant.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <string>

namespace Zor {

namespace {

// The first number of a designer constant; 0, with an error line, when the table lacks it.
float DesignerFloat(const char* key) {
    const std::optional<float> value = StaticData::SDConstant::GetFloat(key);
    if (!value) {
        engine::Log::Error(std::string("WeaponManager: no designer constant ") + key);
    }
    // A missing WeaponRebirthDistance therefore leaves the rest point on the arena edge itself.
    return value.value_or(0.0f);
}

// Every listed weapon that still exists and lies free on the ground.
template <class Action>
void ForEachFreeWeapon(const std::vector<engine::Ref<Weapon>>& weapons, Action action) {
    for (const engine::Ref<Weapon>& ref : weapons) {
        Weapon* weapon = ref.get();
        if (weapon && !weapon->pickedRole) {
            action(*weapon);
        }
    }
}

} // namespace

void WeaponManager::RebirthWeapon(Weapon* weapon, const glm::vec3& initPosition) {
    if (!weapon) {
        return;
    }
    weapon->OnRebirth(initPosition, GetRebirthPoint(initPosition), DesignerFloat("WeaponRebirthTime"));
    dropedWeapons.emplace_back(weapon);
}

glm::vec3 WeaponManager::GetRebirthPoint(const glm::vec3& position) const {
    const Main* main = Main::Instance.get();
    const MapManager* map = main ? main->mapMng.get() : nullptr;
    if (!map) {
        return glm::vec3(0.0f);
    }
    float distance = 0;
    const glm::vec3 edge = map->GetNearestEdgePoint(position, distance);
    const glm::vec3 center = map->centerPoint ? map->centerPoint->position() : glm::vec3(0.0f);
    const glm::vec3 dir = Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(edge - center));
    // With the centre at the origin, the edge point at (10, 0, 0) and a distance of 2, dir is (1,
    // 0, 0) and the result is (8, 0, 0).
    return edge - dir * DesignerFloat("WeaponRebirthDistance");
}

void WeaponManager::OnSelfWinGame() {
    // Hidden weapons stay listed, so OnGameEnd can still destroy them.
    ForEachFreeWeapon(dropedWeapons, [](Weapon& weapon) { weapon.gameObject()->SetActive(false); });
}

void WeaponManager::OnGameEnd() {
    if (Main::CurGameType() != GameType::NormalFight) {
        return;
    }
    ForEachFreeWeapon(dropedWeapons, [](Weapon& weapon) { engine::Destroy(weapon.gameObject()); });
    // Weapons still held are forgotten here too, but not destroyed.
    dropedWeapons.clear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponManager)
