#pragma once

#include <optional>
#include <string>

namespace Tools {

// Bakes the navigation mesh of a scene whose file holds a NavMeshSettings component: the scene is built
// with the game's own object-tree reader, with the layer names of the physics settings, and baked from
// its static colliders. A scene without settings has no mesh.
class SceneNavMesh {
public:
    // The physics settings asset whose layer names the scenes use.
    static constexpr const char* kPhysicsSettings = "Assets/ABData/Settings/Physics.json";

    // False, after an error line naming the scene, when it asks for a mesh that cannot be baked;
    // otherwise `mesh` holds the mesh bytes, or nothing when the scene asks for none.
    static bool Bake(const std::string& sceneName, const std::string& text, std::optional<std::string>& mesh);
};

} // namespace Tools
