#pragma once

#include "engine/navigation/NavMeshGeometry.h"

#include <optional>
#include <string>

namespace engine {

class NavMeshSettings;
class Scene;

// Bakes a built scene's navigation mesh from its static colliders, as its NavMeshSettings say.
class NavMeshSceneBake {
public:
    // The scene's settings, or null when it has no mesh.
    static const NavMeshSettings* FindSettings(const Scene& scene);
    // The static, solid box, sphere, capsule and mesh colliders of active objects in world space; those on a
    // walkable layer are walkable.
    static NavMeshGeometry Collect(const Scene& scene, const NavMeshSettings& settings);
    // The mesh bytes; nothing, after an error line naming the scene, when the bake fails.
    static std::optional<std::string> Bake(const Scene& scene, const NavMeshSettings& settings);
};

} // namespace engine
