#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Material;
class Object;
} // namespace engine

namespace Zor {

// The home island's pieces load their templates and materials through the game's bundle loader, which
// records who uses a bundle so it can be unloaded later; a scene set up without the loader (a content
// check) reads them straight from the assets. Null when the asset is missing.
class HomeAssets {
public:
    static engine::GameObject* Instantiate(const std::string& path);
    static engine::GameObject* Instantiate(const std::string& path, const glm::vec3& position,
                                           const glm::quat& rotation);
    // The material, recorded as used by user.
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& path, const engine::Object* user);
};

} // namespace Zor
