#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Collider;
class MeshRenderer;
} // namespace engine

namespace Zor {

// Turns the tree and rock scenery around a point see-through, so that what happens behind it stays
// in view, and gives each piece its opaque looks back once the point has moved away or the owner ends.
class SeeThroughScenery {
public:
    // How far around the point scenery fades.
    static constexpr float kRadius = 5;
    // Colliders one check reads at most.
    static constexpr size_t kMaxColliders = 50;
    // Renderers one check usually finds; the list grows beyond it only when it must.
    static constexpr size_t kNearCapacity = 5;

    SeeThroughScenery();

    // Fades every tree or rock piece on the wall layers within kRadius of the point and gives back
    // the pieces faded before that are no longer near.
    void FadeNear(const glm::vec3& point, int wallMask);
    // Gives every faded piece that still exists its opaque looks back and forgets them all.
    void RestoreAll();

    // The renderers now see-through because of this owner.
    std::vector<engine::Ref<engine::MeshRenderer>> targetMRs;

private:
    // Overlap query results.
    std::array<engine::Collider*, kMaxColliders> tempTransparentColliders{};
    // Renderers found near the point in the current check.
    std::vector<engine::Ref<engine::MeshRenderer>> tempAllTransparentMRs;
};

} // namespace Zor
