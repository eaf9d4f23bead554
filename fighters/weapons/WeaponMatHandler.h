#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

namespace Zor {

// A weapon's rim-colour switch: the glow of the weapon and its holder's body during a super skill.
class WeaponMatHandler {
public:
    // Gathers the material of every mesh renderer in the weapon's object tree, in renderer order.
    WeaponMatHandler(engine::GameObject* weapon, const engine::Color& rimColor);

    // The rim colour on the weapon's materials and on every present one of the holder's.
    void SetRimColor(const std::vector<engine::Material*>& mats);
    // Black rim on the same materials.
    void ResetColor(const std::vector<engine::Material*>& mats);

    // The weapon's object.
    engine::Ref<engine::GameObject> displayWeapon;

private:
    void SetRim(const std::vector<engine::Material*>& mats, const engine::Color& color);

    // The glow colour of the weapon database.
    engine::Color _rimColor;
    // The weapon's own materials, kept alive with it.
    std::vector<std::shared_ptr<engine::Material>> _mats;
};

} // namespace Zor
