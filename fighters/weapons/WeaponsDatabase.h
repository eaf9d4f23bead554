#pragma once

#include "fighters/weapons/CanBulletHitTarget.h"
#include "fighters/weapons/WeaponData.h"

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Zor {

// The weapons of the game, each with its table rows joined, and the physics layers and masks that
// combat tests against.
class WeaponsDatabase : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Builds the layer numbers and masks from the physics layer names, joins every weapon row with its
    // bullet and super-skill rows, and maps the bullet target kinds to their layers. At start-up, once
    // the static tables are loaded; running it again rebuilds everything from the tables as they are.
    void Init();

    // The joined record of a weapon id, or null when no weapon row has that id.
    const WeaponData* GetWeaponData(std::string_view id) const;

    // The object is an unbroken breakable tree or rock.
    static bool IsWallOriginTag(const engine::GameObject* obj);

    // Every weapon by its id, one per weapon row.
    std::map<std::string, WeaponData, std::less<>> weaponsDic;
    // The layer a bullet target kind lives on: Role, Ground, Wall and Ball.
    std::map<CanBulletHitTarget, int> hitTargetLayersDic;
    // The glow of a weapon during its super skill; the scene may set another.
    engine::Color rimColor{1, 0.9955556f, 0.34509805f, 1};
    // Layer numbers by name.
    int roleLayer = -1;
    int blockLayer = -1;
    int ballLayer = -1;
    int groundLayer = -1;
    int wallLayer = -1;
    int riderLayer = -1;
    int onlyGroundLayer = -1;
    // Layer masks, bit n for layer n.
    int wallMask = 0;
    int blockMask = 0;
    int roleMask = 0;
    int ballMask = 0;
    int battleCoinMask = 0;
    int groundAndWallMask = 0;
    int groundMask = 0;
    int itemMask = 0;
    // Wall, Ball and Role.
    int roleAndWallMask = 0;
};

} // namespace Zor
