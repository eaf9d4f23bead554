/*
 * Turns a scene's colliders into triangles and has them baked into mesh bytes. Collect walks the
 * scene's object trees, drops the colliders that Counts rejects and appends a box or a triangle
 * mesh for the rest, marked walkable by layer. Bake passes that geometry and the build settings to
 * NavMeshBaker. Neither of them calls FindSettings, so the caller supplies the settings.
 */
#include "engine/navigation/NavMeshSceneBake.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {

namespace {

template <class T> std::vector<T*> InScene(const Scene& scene) {
    std::vector<T*> found;
    for (GameObject* root : scene.GetRootGameObjects()) {
        // One list collects from all roots in turn, which relies on this call adding to it rather
        // than replacing its contents.
        root->GetComponentsInChildren(found);
    }
    return found;
}

// A collider under a Rigidbody can move after the bake, so it must not leave a fixed shape in the
// mesh.
bool Counts(const Collider& collider) {
    return collider.isActiveAndEnabled() && !collider.isTrigger() &&
           !collider.gameObject()->GetComponentInParent<Rigidbody>();
}

int WalkableMask(const NavMeshSettings& settings) {
    int mask = 0;
    for (const std::string& name : settings.walkableLayers) {
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("navigation: no layer is named \"" + name + "\"; nothing on it is walkable");
            continue;
        }
        mask |= 1 << layer;
    }
    return mask;
}

void AddMesh(NavMeshGeometry& geometry, const MeshCollider& collider, bool walkable) {
    // The collider's indices start at 0, so they are shifted past the vertices already collected:
    // after one box, its index 2 becomes 10.
    const int first = static_cast<int>(geometry.vertices.size());
    const int count = static_cast<int>(collider.vertices().size());
    for (const glm::vec3& vertex : collider.vertices()) {
        geometry.vertices.push_back(collider.transform()->TransformPoint(vertex));
    }
    const std::vector<int>& triangles = collider.triangles();
    // One or two leftover indices at the end form no triangle and are dropped.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const bool valid = triangles[i] >= 0 && triangles[i] < count && triangles[i + 1] >= 0 &&
                           triangles[i + 1] < count && triangles[i + 2] >= 0 && triangles[i + 2] < count;
        // NavMeshBaker rejects the whole geometry for a single index out of range, so a bad
        // triangle is skipped here.
        if (valid) {
            geometry.AddTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2],
                                 walkable);
        }
    }
}

// Round shapes bake as the box around them: a pillar blocks a little more than its shape, never less.
std::optional<glm::vec3> BoundingSize(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return box->size();
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return glm::vec3(2 * sphere->radius());
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        glm::vec3 size(2 * capsule->radius());
        if (capsule->direction() >= 0 && capsule->direction() < 3) {
            // The height includes both caps and cannot be less than the diameter: radius 0.5 and
            // height 2 along axis 1 give (1, 2, 1), while height 0.6 gives (1, 1, 1).
            size[capsule->direction()] = std::max(capsule->height(), size.x);
        }
        return size;
    }
    return std::nullopt;
}

} // namespace

const NavMeshSettings* NavMeshSceneBake::FindSettings(const Scene& scene) {
    const std::vector<NavMeshSettings*> settings = InScene<NavMeshSettings>(scene);
    // With several settings in the scene, the first one found wins.
    return settings.empty() ? nullptr : settings.front();
}

NavMeshGeometry NavMeshSceneBake::Collect(const Scene& scene, const NavMeshSettings& settings) {
    const int walkableMask = WalkableMask(settings);
    NavMeshGeometry geometry;
    for (const Collider* collider : InScene<Collider>(scene)) {
        if (!Counts(*collider)) {
            continue;
        }
        // The shift applies before the &: mask 8 with layer 3 gives 1, so walkable.
        const bool walkable = (walkableMask >> collider->gameObject()->layer() & 1) != 0;
        if (const std::optional<glm::vec3> size = BoundingSize(*collider)) {
            geometry.AddBox(collider->transform()->localToWorldMatrix(), collider->center(), *size, walkable);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
            AddMesh(geometry, *mesh, walkable);
        }
    }
    return geometry;
}

std::optional<std::string> NavMeshSceneBake::Bake(const Scene& scene, const NavMeshSettings& settings) {
    std::optional<std::string> bytes = NavMeshBaker::Bake(Collect(scene, settings), settings.build);
    if (!bytes) {
        Log::Error("navigation: scene " + scene.name() + " has no mesh");
    }
    return bytes;
}

} // namespace engine
