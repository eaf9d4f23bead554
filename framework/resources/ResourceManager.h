#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Framework {

struct DownloadProgress;
class ResourceInfo;
class VersionManager;

// The extension LoadAssetSyncWithSuffix appends; each member's name is its extension.
enum class EResSuffix { prefab = 0, bytes = 1, txt = 2, asset = 3, anim = 4, mp3 = 5, ogg = 6, tga = 7 };

// What LoadAssetAsync hands back; nothing reads it.
struct ResourceAsyncHandle {
    bool released = false;
};

// The component on the persistent main object through which all game code loads content by asset
// path. It hosts the asynchronous loads and runs the release pass every 300th frame.
class ResourceManager final : public engine::Behaviour {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ResourceInfo>)>;
    using ProgressCallback = Callback<const DownloadProgress&>;
    using FinishedCallback = Callback<bool>;

    // The loader of the run, set by Init.
    static engine::Ref<ResourceManager> instance;

    void Fields(engine::FieldVisitor& visitor) override;
    void Update() override;

    void Init();

    std::shared_ptr<ResourceInfo> LoadAssetSync(const std::string& path);
    std::shared_ptr<ResourceInfo> LoadAssetSyncWithSuffix(const std::string& path, EResSuffix suffix);
    engine::GameObject* InstantiatePrefab(const std::string& path);
    engine::GameObject* InstantiatePrefab(const std::string& path, const glm::vec3& position,
                                          const glm::quat& rotation);
    // The callback receives the record, or null for a path the index lacks.
    ResourceAsyncHandle LoadAssetAsync(const std::string& path, LoadCallback callback);

    // Starts the content hot update once a run: does nothing when it was started before, finishes
    // true at once when _needCheckVersion is off, otherwise adds the version manager that checks.
    void CheckUpdate(ProgressCallback progressCallback, FinishedCallback finishedCallback);

    // Whether CheckUpdate runs the hot update; a normal run plays the shipped bundles.
    bool _needCheckVersion = false;
    // Bundles are read from the combined file rather than from single bundle files.
    bool _isCombine = true;
    // Gates the release pass.
    bool _useAssetBundle = true;
    // The hot update's component on this object, once CheckUpdate has added it.
    engine::Ref<VersionManager> versionMgr;

private:
    // Frames between two release passes.
    static constexpr int64_t kReleaseInterval = 300;
};

std::string_view ToString(EResSuffix suffix);

} // namespace Framework
