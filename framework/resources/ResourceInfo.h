#pragma once

#include "engine/assets/AssetBundle.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Object;
struct Prefab;
} // namespace engine

namespace Framework {

// One loaded bundle: its assets, the records of the bundles it depends on and the objects that use it.
// The loader owns it; the release pass unloads it once no recorded user has been alive for a while.
class ResourceInfo {
public:
    // Who uses a bundle, held weakly: an engine object is live until it is destroyed, a plain object
    // while its owner still holds it. The empty user is never live.
    struct User {
        User() = default;
        User(std::nullptr_t) {}
        User(const engine::Object* object);
        template <class T> User(const std::shared_ptr<T>& owner) : life(owner) {}

        bool IsLive() const { return !life.expired(); }

        std::weak_ptr<const void> life;
    };

    ResourceInfo(uint32_t hash, std::unique_ptr<engine::AssetBundle> bundle);

    const engine::AssetBundle* assetBundle() const { return _assetBundle.get(); }

    void LoadMainAssetSync();

    // The main asset as a T, with the user recorded on this bundle and its dependencies; null, and
    // nothing recorded, when the main asset is not a T.
    template <class T> std::shared_ptr<T> RequireAsset(User user) {
        return Require<T>(mainAsset, std::move(user));
    }
    // The first asset named exactly so (one sprite of an atlas), as a T, recorded as above.
    template <class T> std::shared_ptr<T> RequireAsset(User user, std::string_view name) {
        for (const engine::BundleAsset* asset : allAssets) {
            if (asset->name == name) {
                return Require<T>(asset, std::move(user));
            }
        }
        return nullptr;
    }

    // A copy of the main asset's prefab, recorded as a user; null when the main asset is no prefab.
    engine::GameObject* InstantiateGo();
    engine::GameObject* InstantiateGo(const glm::vec3& position, const glm::quat& rotation);

    // Records a live user; a user already dead (or empty) is not kept.
    void AddUser(User user);
    // Records the user on the whole dependency tree first, depth first, then on this bundle.
    void AddUserByDependcies(const User& user);

    // The release rule of one pass: true, after unloading, when no user has been live for more than
    // the idle time.
    bool TryReleaseBundleWithoutRef();
    // Unloads the bundle and every asset of it; assets already handed out stay valid for their holders.
    void Release();
    // The users recorded and not yet found dead.
    size_t userCount() const { return _users.size(); }

    // The bundle's path hash.
    uint32_t hash;
    // The first asset, once the assets are loaded.
    const engine::BundleAsset* mainAsset = nullptr;
    // Every asset of the bundle, in the bundle's order.
    std::vector<const engine::BundleAsset*> allAssets;
    // The records of the bundles this one directly depends on; empty when it has none.
    std::vector<std::shared_ptr<ResourceInfo>> dependcies;

private:
    template <class T> std::shared_ptr<T> Require(const engine::BundleAsset* asset, User user) {
        std::shared_ptr<T> typed = asset ? asset->As<T>() : nullptr;
        if (typed) {
            AddUserByDependcies(user);
        }
        return typed;
    }
    std::shared_ptr<engine::Prefab> MainPrefab() const;
    void DropDeadUsers();
    engine::GameObject* Instantiated(engine::GameObject* copy);

    // Seconds without a live user after which a pass unloads the bundle.
    static constexpr float kIdleSeconds = 5.0f;
    // The least list size at which adding a user first drops the dead ones.
    static constexpr size_t kMinUsersBeforeDrop = 16;

    std::unique_ptr<engine::AssetBundle> _assetBundle;
    // The users in recording order. Copies of a prefab come and go all the time, so the dead ones are
    // dropped by every release pass and whenever the list has doubled since they were last dropped:
    // the list stays within twice the live users, at a constant cost per user.
    std::vector<User> _users;
    // The list size at which the next added user first drops the dead ones.
    size_t _dropAt = kMinUsersBeforeDrop;
    // Frame time summed over the passes that found no live user.
    float _time = 0;
};

} // namespace Framework
