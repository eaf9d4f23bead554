/*
 * Loads prefabs and materials through the resource manager when one exists, and otherwise straight
 * from the engine's assets. The manager is looked up on each call, so the route can change between
 * calls.
 */
#include "game/home/HomeAssets.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Instantiate.h"

namespace Zor {

// With a manager present its result is final: a null from it is returned as it is, without a
// second try through the direct route.
engine::GameObject* HomeAssets::Instantiate(const std::string& path) {
    if (Framework::ResourceManager* loader = Framework::ResourceManager::instance.get()) {
        return loader->InstantiatePrefab(path);
    }
    const std::shared_ptr<const engine::Prefab> prefab = engine::Assets::LoadPrefab(path);
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}

engine::GameObject* HomeAssets::Instantiate(const std::string& path, const glm::vec3& position,
                                            const glm::quat& rotation) {
    if (Framework::ResourceManager* loader = Framework::ResourceManager::instance.get()) {
        return loader->InstantiatePrefab(path, position, rotation);
    }
    const std::shared_ptr<const engine::Prefab> prefab = engine::Assets::LoadPrefab(path);
    return prefab ? engine::Instantiate(*prefab, position, rotation) : nullptr;
}

// The user is passed on just with the manager; the direct route has no record to enter it in.
std::shared_ptr<engine::Material> HomeAssets::LoadMaterial(const std::string& path, const engine::Object* user) {
    if (Framework::ResourceManager* loader = Framework::ResourceManager::instance.get()) {
        const std::shared_ptr<Framework::ResourceInfo> info = loader->LoadAssetSync(path);
        return info ? info->RequireAsset<engine::Material>(user) : nullptr;
    }
    return engine::Assets::Load<engine::Material>(path);
}

} // namespace Zor
