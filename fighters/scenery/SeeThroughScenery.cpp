/*
 * Keeps a list of see-through renderers in step with a moving point. Each FadeNear gathers the
 * tree and rock renderers now in range, takes them off the old list, restores what remains there
 * and then makes the new finds the list. With A and B faded before and B and C near now, A turns
 * opaque and the list becomes B and C.
 */
#include "fighters/scenery/SeeThroughScenery.h"

#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/util/Util.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <span>

namespace Zor {

SeeThroughScenery::SeeThroughScenery() {
    tempAllTransparentMRs.reserve(kNearCapacity);
}

void SeeThroughScenery::FadeNear(const glm::vec3& point, int wallMask) {
    const int found = engine::Physics::OverlapSphereNonAlloc(point, kRadius, std::span(tempTransparentColliders),
                                                             wallMask);
    tempAllTransparentMRs.clear();
    for (int i = 0; i < found; ++i) {
        engine::GameObject* piece = tempTransparentColliders[static_cast<size_t>(i)]->gameObject();
        engine::MeshRenderer* renderer = piece->GetComponent<engine::MeshRenderer>();
        if (!WeaponsDatabase::IsWallOriginTag(piece) || !renderer) {
            continue;
        }
        // Without this, RestoreAll below would turn a piece that is still near opaque again. It
        // removes every entry of the renderer, so one listed twice through two colliders is fully
        // dropped.
        std::erase_if(targetMRs, [renderer](const auto& faded) { return faded.get() == renderer; });
        tempAllTransparentMRs.emplace_back(renderer);
        Framework::Util::SetMatTransparent(renderer);
    }
    RestoreAll();
    for (const engine::Ref<engine::MeshRenderer>& near : tempAllTransparentMRs) {
        if (near) {
            targetMRs.push_back(near);
        }
    }
}

void SeeThroughScenery::RestoreAll() {
    for (const engine::Ref<engine::MeshRenderer>& faded : targetMRs) {
        // A renderer destroyed since it was faded is skipped.
        if (engine::MeshRenderer* renderer = faded.get()) {
            Framework::Util::SetMaterialRenderingMode(renderer->material(), Framework::RenderingMode::Opaque);
        }
    }
    targetMRs.clear();
}

} // namespace Zor
