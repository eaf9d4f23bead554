/*
 * Switches the rim colour of a weapon's materials, and of a list the caller passes in, between the
 * glow colour and black. Both switches go through SetRim, which writes to the materials gathered
 * last, so a renderer given a new material keeps its old rim until GatherMats runs again.
 */
#include "fighters/weapons/WeaponMatHandler.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {
constexpr const char* kRimColor = "_RimColor";
} // namespace

WeaponMatHandler::WeaponMatHandler(engine::GameObject* weapon, const engine::Color& rimColor)
    : displayWeapon(weapon), _rimColor(rimColor) {
    GatherMats();
}

void WeaponMatHandler::GatherMats() {
    _mats.clear();
    engine::GameObject* weapon = displayWeapon.get();
    if (!weapon) {
        return;
    }
    std::vector<engine::MeshRenderer*> renderers;
    weapon->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) {
        // Called only for its effect: it gives the renderer its own copy, which sharedMaterial()
        // then returns. Without it the colour would land on a material other renderers may share.
        renderer->material();
        _mats.push_back(renderer->sharedMaterial());
    }
}

void WeaponMatHandler::SetRimColor(const std::vector<std::shared_ptr<engine::Material>>& mats) {
    SetRim(mats, _rimColor);
}

void WeaponMatHandler::ResetColor(const std::vector<std::shared_ptr<engine::Material>>& mats) {
    SetRim(mats, engine::Color::Black());
}

void WeaponMatHandler::SetRim(const std::vector<std::shared_ptr<engine::Material>>& mats,
                              const engine::Color& color) {
    for (const std::shared_ptr<engine::Material>& mat : _mats) {
        mat->SetColor(kRimColor, color);
    }
    for (const std::shared_ptr<engine::Material>& mat : mats) {
        if (mat) {
            mat->SetColor(kRimColor, color);
        }
    }
}

} // namespace Zor
