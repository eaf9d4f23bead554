/*
 * Tracks who still uses a loaded bundle and unloads it once it has been idle. Handing out a prefab
 * copy or a typed asset records a weak user, and each release pass checks whether that list has
 * run empty. LoadMainAssetSync has to run before assets can be taken out, since until then
 * mainAsset is null.
 */
#include "framework/resources/ResourceInfo.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Instantiate.h"

#include <algorithm>

namespace Framework {

ResourceInfo::User::User(const engine::Object* object) {
    if (object) {
        life = object->LifeToken();
    }
}

ResourceInfo::ResourceInfo(uint32_t hash, std::unique_ptr<engine::AssetBundle> bundle)
    : hash(hash), _assetBundle(std::move(bundle)) {}

void ResourceInfo::LoadMainAssetSync() {
    allAssets.clear();
    if (!_assetBundle) {
        return;
    }
    for (const engine::BundleAsset& asset : _assetBundle->assets()) {
        allAssets.push_back(&asset);
    }
    mainAsset = allAssets.empty() ? nullptr : allAssets.front();
}

std::shared_ptr<engine::Prefab> ResourceInfo::MainPrefab() const {
    std::shared_ptr<engine::Prefab> prefab = mainAsset ? mainAsset->As<engine::Prefab>() : nullptr;
    if (!prefab) {
        engine::Log::Error("bundle " + std::to_string(hash) + " holds no prefab to instantiate");
    }
    return prefab;
}

engine::GameObject* ResourceInfo::Instantiated(engine::GameObject* copy) {
    if (copy) {
        AddUserByDependcies(User(copy));
    }
    return copy;
}

engine::GameObject* ResourceInfo::InstantiateGo() {
    std::shared_ptr<engine::Prefab> prefab = MainPrefab();
    return prefab ? Instantiated(engine::Instantiate(*prefab)) : nullptr;
}

engine::GameObject* ResourceInfo::InstantiateGo(const glm::vec3& position, const glm::quat& rotation) {
    std::shared_ptr<engine::Prefab> prefab = MainPrefab();
    return prefab ? Instantiated(engine::Instantiate(*prefab, position, rotation)) : nullptr;
}

void ResourceInfo::AddUser(User user) {
    if (!user.IsLive()) {
        return;
    }
    if (_users.size() >= _dropAt) {
        DropDeadUsers();
    }
    _users.push_back(std::move(user));
}

void ResourceInfo::DropDeadUsers() {
    std::erase_if(_users, [](const User& user) { return !user.IsLive(); });
    // With 20 live users the next drop comes at 40 entries; with 3 it comes at 16.
    _dropAt = std::max(kMinUsersBeforeDrop, 2 * _users.size());
}

void ResourceInfo::AddUserByDependcies(const User& user) {
    // A dependency reached by two routes records the user twice; both entries expire together.
    for (const std::shared_ptr<ResourceInfo>& dependency : dependcies) {
        dependency->AddUserByDependcies(user);
    }
    AddUser(user);
}

bool ResourceInfo::TryReleaseBundleWithoutRef() {
    DropDeadUsers();
    if (!_users.empty()) {
        // A live user restarts the count, so separate idle spells do not add up.
        _time = 0;
        return false;
    }
    // Tested before the addition, so the pass that takes _time over the limit does not unload yet;
    // the next one does.
    if (_time > kIdleSeconds) {
        Release();
        return true;
    }
    _time += engine::Time::deltaTime();
    return false;
}

void ResourceInfo::Release() {
    // These raw pointers refer to assets inside the bundle, so they are cleared before it goes.
    mainAsset = nullptr;
    allAssets.clear();
    _assetBundle.reset();
}

} // namespace Framework
