/*
 * Turns asset paths into bundle records and prefab copies by hashing the path and passing it to
 * ResourcesLoader. The synchronous calls return their result directly, while the asynchronous one
 * runs as a coroutine on this component and answers through its callback. Update drives the
 * periodic release pass. Init has to run before other code can reach the manager through instance.
 */
#include "framework/resources/ResourceManager.h"

#include "framework/util/FileHelper.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/update/VersionManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

namespace Framework {

engine::Ref<ResourceManager> ResourceManager::instance;

std::string_view ToString(EResSuffix suffix) {
    // Indexed by the enum's value, so the order must follow EResSuffix: ogg is 6 and picks the
    // seventh name.
    static constexpr std::string_view kNames[] = {"prefab", "bytes", "txt", "asset",
                                                  "anim",   "mp3",   "ogg", "tga"};
    return kNames[static_cast<int>(suffix)];
}

void ResourceManager::Fields(engine::FieldVisitor& visitor) {
    visitor("_needCheckVersion", _needCheckVersion);
    visitor("_isCombine", _isCombine);
    visitor("_useAssetBundle", _useAssetBundle);
}

void ResourceManager::Update() {
    if (_useAssetBundle && engine::Time::frameCount() % kReleaseInterval == 0) {
        ResourcesLoader::CheckAssetBundle();
    }
}

void ResourceManager::Init() {
    if (instance) {
        engine::Log::Error("already exist resource manager instance!!");
    }
    instance = this;
}

std::shared_ptr<ResourceInfo> ResourceManager::LoadAssetSync(const std::string& path) {
    return ResourcesLoader::LoadABSync(path, FileHelper::Path2Hash(path), _isCombine);
}

std::shared_ptr<ResourceInfo> ResourceManager::LoadAssetSyncWithSuffix(const std::string& path,
                                                                       EResSuffix suffix) {
    // The path comes without its extension: "a/Cube" with prefab becomes "a/Cube.prefab".
    return LoadAssetSync(path + "." + std::string(ToString(suffix)));
}

engine::GameObject* ResourceManager::InstantiatePrefab(const std::string& path) {
    std::shared_ptr<ResourceInfo> record = LoadAssetSyncWithSuffix(path, EResSuffix::prefab);
    // A null record has already been logged by the loader, so it is just passed on as null.
    return record ? record->InstantiateGo() : nullptr;
}

engine::GameObject* ResourceManager::InstantiatePrefab(const std::string& path, const glm::vec3& position,
                                                       const glm::quat& rotation) {
    std::shared_ptr<ResourceInfo> record = LoadAssetSyncWithSuffix(path, EResSuffix::prefab);
    return record ? record->InstantiateGo(position, rotation) : nullptr;
}

ResourceAsyncHandle ResourceManager::LoadAssetAsync(const std::string& path, LoadCallback callback) {
    // The component is passed along as well, because the loader starts a further coroutine on it
    // for each dependency.
    StartCoroutine(
        ResourcesLoader::LoadABASync(FileHelper::Path2Hash(path), _isCombine, this, std::move(callback)));
    return {};
}

void ResourceManager::CheckUpdate(ProgressCallback progressCallback, FinishedCallback finishedCallback) {
    // Once the version manager exists, a further call returns without running either of its
    // callbacks.
    if (versionMgr) {
        return;
    }
    if (!_needCheckVersion) {
        finishedCallback(true);
        return;
    }
    versionMgr = gameObject()->AddComponent<VersionManager>();
    versionMgr->CheckVersionConfig(std::move(progressCallback), std::move(finishedCallback));
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::ResourceManager)
