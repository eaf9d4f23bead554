#pragma once

#include "framework/resources/ContentKeys.h"
#include "framework/resources/ResourceItem.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class AssetSource;
class Behaviour;
class GameObject;
} // namespace engine

namespace Framework {

class ResourceInfo;

// The bundle index, where each bundle file lies, and the loaded bundles: loading a bundle with the
// bundles it depends on, at once or as a task, and the release pass that unloads unused ones.
// The index is read from the built-in resources on first use, so it is in place before any load.
class ResourcesLoader {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ResourceInfo>)>;

    static constexpr std::string_view RC_FILE = "rc.bytes";
    static constexpr std::string_view COMBINE_FILE = "main.d";
    static constexpr std::string_view UPDATE_FILE = "updatefile.bytes";
    // The shipped scenes: a bundle whose assets are the scenes by name.
    static constexpr std::string_view SCENES_FILE = "scenes.d";
    static constexpr int32_t CODE_VERSION_KEY = ContentKeys::kCodeVersionKey;

    // The writable folder of downloaded bundles and their index.
    static std::filesystem::path DOWNLOAD_PATH();
    // The combined bundle file shipped with the app.
    static std::filesystem::path COMBINE_BUNDLE_PATH();
    // The read-only folder shipped with the app.
    static std::filesystem::path STREAMING_ASSET_PATH();

    // Rebuilds the index from the built-in resource "rc".
    static void LoadRC();
    // Puts a record into the index, replacing the one of its hash.
    static void UpdateRC(ResourceItem item);
    // Merges the downloaded index "rc.bytes" of DOWNLOAD_PATH: only the records whose hash the hot
    // update reports as downloaded replace the built-in ones. Nothing when the file does not exist.
    static void MergeDownloadedRC(const std::function<bool(uint32_t hash)>& isDownloaded);
    static const std::unordered_map<uint32_t, ResourceItem>& rcDic();
    // The file that holds a bundle of the index: the download, the combined file or a single file.
    static std::filesystem::path GetBundlePath(uint32_t hash, bool fromCombine);
    // The engine's content source over this index, so the engine's own loads read the same files.
    static std::unique_ptr<engine::AssetSource> CreateAssetSource(bool fromCombine);

    static std::shared_ptr<ResourceInfo> LoadABSync(const std::string& path, uint32_t pathHash,
                                                    bool fromCombine);
    static std::shared_ptr<ResourceInfo> LoadABSyncByDenpendcies(uint32_t pathHash, bool fromCombine);
    static std::shared_ptr<ResourceInfo> LoadOneABSync(uint32_t hash, bool fromCombine);

    // The asynchronous load, a task on the loader component, which also hosts the nested tasks.
    // Requests for a path whose load is under way join it.
    static engine::Task LoadABASync(uint32_t pathHash, bool fromCombine, engine::Behaviour* loader,
                                    LoadCallback callback);
    // What one load has learnt of the bundles it reaches, so that a bundle many records list is
    // walked once per load.
    struct DependencyWalk;
    // `chain` holds the bundles whose dependencies lead here, to stop at a cycle in the index; `walk`
    // is shared by every step of one load (made here when none is given).
    static engine::Task LoadABASyncByDenpendcies(uint32_t pathHash, bool fromCombine,
                                                 engine::Behaviour* loader,
                                                 engine::Ref<engine::GameObject> autoRef,
                                                 LoadCallback callback, std::vector<uint32_t> chain = {},
                                                 std::shared_ptr<DependencyWalk> walk = nullptr);
    static engine::Task CoLoadOneABASync(uint32_t hash, bool fromCombine,
                                         engine::Ref<engine::GameObject> autoRef, LoadCallback callback);

    // The index record's dependency hashes, copied once and kept on the record; empty when unknown.
    static const std::vector<uint32_t>& GetDirectlyDependencies(uint32_t pathHash);

    // The release pass, every 300th frame.
    static void CheckAssetBundle();
    static bool IsBundleLoaded(uint32_t hash);
    // How many bundles are loaded now.
    static size_t LoadedBundleCount();

    // Drops every loaded bundle and waiting load, then reads the index anew; for a fresh start after
    // the app's folders change.
    static void Reset();
};

} // namespace Framework
