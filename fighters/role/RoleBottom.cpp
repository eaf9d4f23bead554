/*
 * Draws a super-skill bar by sliding its picture, switches the skill's effect, and tracks objects
 * hung under the marker. AddChild parents and lists an object, RemoveChild undoes both, and Clear
 * destroys whatever is still listed, so an object meant to outlive Clear must go through
 * RemoveChild first.
 */
#include "fighters/role/RoleBottom.h"

#include "engine/render/assets/Material.h"
#include "engine/render/assets/Texture.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace Zor {

void RoleBottom::UpdateBigMoveScale(float bigMovePercent) {
    engine::Renderer* bar = bigMoveProcessBar.get();
    engine::Material* material = bar ? bar->material() : nullptr;
    if (!material) {
        return;
    }
    // The picture slides by up to its whole width; clamped, the part slid in shows its empty edge
    // instead of wrapping round full again.
    if (const std::shared_ptr<engine::Texture> picture = material->mainTexture()) {
        picture->wrapMode = engine::TextureWrapMode::Clamp;
    }
    // A share of 0.25 gives an offset of -0.75, and 1 gives 0, the picture unshifted.
    material->SetMainTextureOffset({bigMovePercent - 1, 0});
}

void RoleBottom::SetBigMoveEftActive(bool isActive) {
    if (bigMoveEft) {
        bigMoveEft->SetActive(isActive);
    }
}

void RoleBottom::AddChild(engine::GameObject* go) {
    if (!go) {
        return;
    }
    go->transform()->SetParent(transform(), true);
    _childrenList.emplace_back(go);
}

void RoleBottom::RemoveChild(engine::GameObject* go) {
    if (!go) {
        return;
    }
    go->transform()->SetParent(transform()->parent(), true);
    // Drops every matching entry, so an object added twice leaves none behind for Clear to
    // destroy.
    std::erase_if(_childrenList, [go](const engine::Ref<engine::GameObject>& child) { return child == go; });
}

void RoleBottom::Clear() {
    for (const engine::Ref<engine::GameObject>& child : _childrenList) {
        if (child) {
            engine::Destroy(child.get());
        }
    }
    _childrenList.clear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleBottom)
