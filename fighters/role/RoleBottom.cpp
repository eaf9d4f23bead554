#include "fighters/role/RoleBottom.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace Zor {

void RoleBottom::UpdateBigMoveScale(float bigMovePercent) {
    engine::ParticleSystem* bar = bigMoveProcessBar.get();
    if (engine::Material* material = bar ? bar->material() : nullptr) {
        material->SetMainTextureOffset({bigMovePercent - 1, 0});
    }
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
