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
    // Gathers the weapon's materials (GatherMats).
    WeaponMatHandler(engine::GameObject* weapon, const engine::Color& rimColor);

    // Takes the material every mesh renderer in the weapon's object tree draws with now, in renderer
    // order, each the renderer's own copy, so the glow never reaches another weapon wearing the same
    // skin. A new skin replaces those materials, so the skin's refresh gathers them again.
    void GatherMats();
    // The rim colour on the weapon's materials and on every present one of the holder's.
    void SetRimColor(const std::vector<std::shared_ptr<engine::Material>>& mats);
    // Black rim on the same materials.
    void ResetColor(const std::vector<std::shared_ptr<engine::Material>>& mats);

    // The weapon's object.
    engine::Ref<engine::GameObject> displayWeapon;

private:
    void SetRim(const std::vector<std::shared_ptr<engine::Material>>& mats, const engine::Color& color);

    // The glow colour of the weapon database.
    engine::Color _rimColor;
    // The weapon's own materials, kept alive with it.
    std::vector<std::shared_ptr<engine::Material>> _mats;
};

} // namespace Zor
