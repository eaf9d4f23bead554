/*
 * Finds bundles by path hash through an index, loads them with their dependencies and keeps one
 * record per loaded hash. The synchronous path recurses through LoadInChain down to LoadOneABSync;
 * the asynchronous one goes from LoadABASync through LoadABASyncByDenpendcies to CoLoadOneABASync.
 * Both store into the same loadedBundle map, which sits with the index and the waiting callbacks
 * in one static state that reads the index on first use. CheckAssetBundle takes idle records out
 * again. The state has no lock, so calls have to come from one thread.
 */
#include "framework/resources/ResourcesLoader.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/util/FileHelper.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/BundleSource.h"
#include "engine/assets/ByteReader.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Wait.h"

#include <algorithm>
#include <unordered_set>

namespace Framework {

namespace {

// The least bytes a record takes: hash, offset and dependency count.
constexpr size_t kMinRecordSize = 4 + 8 + 4;
// Seconds an asynchronous load waits for its dependencies before it goes on without them.
constexpr float kDependencyTimeout = 5.0f;
// No real bundle sits this deep in dependencies; a deeper chain is a broken or hostile index.
constexpr size_t kMaxDependencyDepth = 64;

struct LoaderState {
    std::unordered_map<uint32_t, ResourceItem> rcDic;
    std::unordered_map<uint32_t, std::shared_ptr<ResourceInfo>> loadedBundle;
    // The callbacks waiting for each requested hash; a list that is not empty means a load for it
    // is under way.
    std::unordered_map<uint32_t, std::vector<ResourcesLoader::LoadCallback>> asyncBundleLoadingDic;
    // This list and the next are scratch space of the release pass, kept here so that their
    // storage is reused.
    std::vector<uint32_t> waitRemoveBundle;
    std::vector<std::shared_ptr<ResourceInfo>> resouceInfoList;
    bool indexRead = false;

    LoaderState() {
        asyncBundleLoadingDic.reserve(32);
        waitRemoveBundle.reserve(32);
        resouceInfoList.reserve(512);
    }
};

LoaderState& State() {
    static LoaderState state;
    if (!state.indexRead) {
        // Set before LoadRC, which calls State itself; set afterwards, the two would call each
        // other without end.
        state.indexRead = true;
        ResourcesLoader::LoadRC();
    }
    return state;
}

std::shared_ptr<ResourceInfo> FindLoaded(uint32_t hash) {
    auto& loaded = State().loadedBundle;
    auto it = loaded.find(hash);
    return it == loaded.end() ? nullptr : it->second;
}

// The pointer survives later insertions, since an unordered_map keeps its elements in place, but
// not the clear in LoadRC.
ResourceItem* FindItem(uint32_t hash) {
    auto& rc = State().rcDic;
    auto it = rc.find(hash);
    return it == rc.end() ? nullptr : &it->second;
}

void ReportMissing(uint32_t hash) {
    engine::Log::Error("can not find path " + std::to_string(hash));
}

// Adds the bundle to the chain of bundles being loaded through their dependents; false, after an
// error line, when it is already in it or the chain is too deep.
bool EnterChain(std::vector<uint32_t>& chain, uint32_t hash) {
    // If A needs B and B needs A, the chain is A, B when A comes up again, and A is refused. A
    // chain of 64 entries refuses a 65th.
    if (std::find(chain.begin(), chain.end(), hash) != chain.end() || chain.size() >= kMaxDependencyDepth) {
        engine::Log::Error("bundle " + std::to_string(hash) +
                           " depends on itself or too deeply; its dependency is left out");
        return false;
    }
    chain.push_back(hash);
    return true;
}

// Unscrambles an index and hands over each record; a broken record ends the index there, after an
// error line naming it. The count is never trusted for allocation.
void ReadIndex(std::string bytes, std::string_view name, bool fromDownload,
               const std::function<void(ResourceItem&&)>& add) {
    // This works in place on the function's own copy of the bytes, and has to come before the
    // reader takes the count from them.
    Util::D2(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    engine::ByteReader reader(bytes);
    int32_t count = 0;
    if (!reader.ReadI32(count)) {
        engine::Log::Error("bundle index " + std::string(name) + " is too short for its record count");
        return;
    }
    // A negative count runs the loop zero times and so acts as an empty index.
    for (int32_t i = 0; i < count; ++i) {
        ResourceItem item(&reader, fromDownload);
        if (!reader.ok()) {
            engine::Log::Error("bundle index " + std::string(name) + ": record " + std::to_string(i) +
                               " of " + std::to_string(count) +
                               " is truncated or corrupt; the index ends there");
            // Records handed over before the broken one stay in use.
            return;
        }
        add(std::move(item));
    }
}

std::shared_ptr<ResourceInfo> LoadInChain(uint32_t hash, bool fromCombine, std::vector<uint32_t>& chain,
                                          ResourcesLoader::DependencyWalk& walk);

} // namespace

// A bundle that failed is not tried again within the load, and one on its way is waited for rather
// than opened twice: an index whose records list the same bundles many times would otherwise cost
// time and error lines exponential in its depth.
struct ResourcesLoader::DependencyWalk {
    // Hashes that were missing or could not be opened during this walk.
    std::unordered_set<uint32_t> failed;
    // The asynchronous steps under way, each with the dependents waiting for its record.
    std::unordered_map<uint32_t, std::vector<LoadCallback>> waiting;
};

namespace {

// Works depth first, so a bundle's dependencies are loaded before it is opened. A dependency that
// comes back null is left out of the list, and the bundle is still opened without it.
std::shared_ptr<ResourceInfo> LoadInChain(uint32_t hash, bool fromCombine, std::vector<uint32_t>& chain,
                                          ResourcesLoader::DependencyWalk& walk) {
    // A bundle shared by two dependents is opened for the first and found here for the second.
    if (auto loaded = FindLoaded(hash)) {
        return loaded;
    }
    if (walk.failed.contains(hash)) {
        return nullptr;
    }
    if (!FindItem(hash)) {
        ReportMissing(hash);
        walk.failed.insert(hash);
        return nullptr;
    }
    if (!EnterChain(chain, hash)) {
        // Not entered in walk.failed: the refusal is due to this chain, and the same bundle may
        // still load by another route.
        return nullptr;
    }
    std::vector<std::shared_ptr<ResourceInfo>> dependencies;
    for (uint32_t dependency : ResourcesLoader::GetDirectlyDependencies(hash)) {
        if (auto record = LoadInChain(dependency, fromCombine, chain, walk)) {
            dependencies.push_back(std::move(record));
        }
    }
    // The chain holds ancestors only. Left in, finished siblings would count towards the depth
    // limit as if they were nested.
    chain.pop_back();
    std::shared_ptr<ResourceInfo> record = ResourcesLoader::LoadOneABSync(hash, fromCombine);
    if (record) {
        record->dependcies = std::move(dependencies);
    } else {
        walk.failed.insert(hash);
    }
    return record;
}

// The dependency records of one asynchronous load as they arrive. Once the bundle's own record
// exists, late arrivals go straight into its dependency list.
struct GatheredDependencies {
    size_t count = 0;
    std::vector<std::shared_ptr<ResourceInfo>> records;
    // Weak, so that a late dependency step still holding this gatherer does not keep the bundle's
    // record alive.
    std::weak_ptr<ResourceInfo> owner;

    void Add(std::shared_ptr<ResourceInfo> record) {
        // Failed dependencies count too; otherwise the waiting load would sit out its whole
        // timeout for each bundle that can't come.
        ++count;
        if (!record) {
            return;
        }
        if (auto target = owner.lock()) {
            target->dependcies.push_back(std::move(record));
        } else {
            records.push_back(std::move(record));
        }
    }
};

} // namespace

std::filesystem::path ResourcesLoader::DOWNLOAD_PATH() {
    return engine::Application::persistentDataPath() / "Res";
}
std::filesystem::path ResourcesLoader::COMBINE_BUNDLE_PATH() {
    return STREAMING_ASSET_PATH() / COMBINE_FILE;
}
std::filesystem::path ResourcesLoader::STREAMING_ASSET_PATH() {
    return engine::Application::contentPath();
}

void ResourcesLoader::LoadRC() {
    auto& rc = State().rcDic;
    // Records merged from a download go as well and need merging again afterwards.
    rc.clear();
    std::optional<std::string> bytes =
        engine::BuiltinResources::Load(std::filesystem::path(RC_FILE).stem().string());
    if (!bytes) {
        engine::Log::Error("can not find rc.bytes");
        return;
    }
    // An upper bound on the records: 1600 bytes hold at most 100 of the least size, 16. The
    // reservation thus follows the real file size, not the count written in it.
    rc.reserve(bytes->size() / kMinRecordSize);
    ReadIndex(std::move(*bytes), "rc", false, [](ResourceItem&& item) { UpdateRC(std::move(item)); });
}

void ResourcesLoader::UpdateRC(ResourceItem item) {
    // Copied out first, because item is moved from in the next statement.
    uint32_t hash = item.assetHash;
    State().rcDic.insert_or_assign(hash, std::move(item));
}

void ResourcesLoader::MergeDownloadedRC(const std::function<bool(uint32_t hash)>& isDownloaded) {
    std::filesystem::path file = DOWNLOAD_PATH() / RC_FILE;
    std::optional<std::string> bytes = engine::ReadWholeFile(file);
    // Having no downloaded index is an ordinary case, so no error is logged.
    if (!bytes) {
        return;
    }
    ReadIndex(std::move(*bytes), file.string(), true, [&isDownloaded](ResourceItem&& item) {
        // A record whose bundle has not been downloaded is skipped, which leaves the entry already
        // in the index, and with it the shipped location, in force.
        if (isDownloaded(item.assetHash)) {
            UpdateRC(std::move(item));
        }
    });
}

const std::unordered_map<uint32_t, ResourceItem>& ResourcesLoader::rcDic() {
    return State().rcDic;
}

std::filesystem::path ResourcesLoader::GetBundlePath(uint32_t hash, bool fromCombine) {
    const ResourceItem* item = FindItem(hash);
    // A downloaded bundle wins over the combined file whatever fromCombine says: hash 42 is then
    // read from "Res/42". Otherwise it comes from the combined file, where the record's offset
    // finds it, or from the single file "42" among the shipped content.
    if (item && item->fromDownload) {
        return DOWNLOAD_PATH() / std::to_string(hash);
    }
    if (fromCombine) {
        return COMBINE_BUNDLE_PATH();
    }
    return STREAMING_ASSET_PATH() / std::to_string(hash);
}

std::unique_ptr<engine::AssetSource> ResourcesLoader::CreateAssetSource(bool fromCombine) {
    // Each call looks the record up afresh, so the location follows the index as it stands at that
    // moment.
    auto locate = [fromCombine](const std::string& path) -> std::optional<engine::BundleSource::Location> {
        uint32_t hash = FileHelper::Path2Hash(path);
        const ResourceItem* item = FindItem(hash);
        if (!item) {
            return std::nullopt;
        }
        return engine::BundleSource::Location{GetBundlePath(hash, fromCombine), item->offset};
    };
    return std::make_unique<engine::BundleSource>(locate, STREAMING_ASSET_PATH() / SCENES_FILE);
}

std::shared_ptr<ResourceInfo> ResourcesLoader::LoadABSync(const std::string& path, uint32_t pathHash,
                                                          bool fromCombine) {
    std::shared_ptr<ResourceInfo> record = LoadABSyncByDenpendcies(pathHash, fromCombine);
    if (!record) {
        engine::Log::Error("load  " + path + " failed!!");
        return nullptr;
    }
    // A bundle that came in as a dependency has no assets listed yet; they are listed when it is
    // first asked for directly.
    if (!record->mainAsset) {
        record->LoadMainAssetSync();
    }
    return record;
}

std::shared_ptr<ResourceInfo> ResourcesLoader::LoadABSyncByDenpendcies(uint32_t pathHash, bool fromCombine) {
    std::vector<uint32_t> chain;
    // New for each load, so a bundle that failed in an earlier load gets another try.
    DependencyWalk walk;
    return LoadInChain(pathHash, fromCombine, chain, walk);
}

std::shared_ptr<ResourceInfo> ResourcesLoader::LoadOneABSync(uint32_t hash, bool fromCombine) {
    if (auto loaded = FindLoaded(hash)) {
        return loaded;
    }
    const ResourceItem* item = FindItem(hash);
    if (!item) {
        ReportMissing(hash);
        return nullptr;
    }
    std::unique_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::LoadFromFile(GetBundlePath(hash, fromCombine), item->offset);
    if (!bundle) {
        return nullptr;
    }
    auto record = std::make_shared<ResourceInfo>(hash, std::move(bundle));
    // The dependency list is still empty here; LoadInChain fills it in once this returns.
    State().loadedBundle.emplace(hash, record);
    return record;
}

engine::Task ResourcesLoader::LoadABASync(uint32_t pathHash, bool fromCombine, engine::Behaviour* loader,
                                          LoadCallback callback) {
    std::vector<LoadCallback>& waiting = State().asyncBundleLoadingDic[pathHash];
    waiting.push_back(std::move(callback));
    // Only the first request for a hash does the work. A second one made meanwhile leaves its
    // callback in the list and is answered by the first.
    if (waiting.size() > 1) {
        co_return;
    }
    // A temporary user for the bundles this load opens, so that a release pass during the wait
    // does not unload the early ones before the rest are in.
    engine::Ref<engine::GameObject> autoRef(engine::GameObject::Create("autoRef"));
    std::shared_ptr<ResourceInfo> result;
    // Capturing the local by reference is enough: with a new walk this step is the first for its
    // hash, so it calls back before the awaited task ends.
    co_await LoadABASyncByDenpendcies(
        pathHash, fromCombine, loader, autoRef,
        [&result](std::shared_ptr<ResourceInfo> record) { result = std::move(record); });
    if (result && !result->mainAsset) {
        result->LoadMainAssetSync();
    }
    if (autoRef) {
        engine::Destroy(autoRef.get());
    }
    // Taken out before calling, so a callback that asks for the same path starts a load of its own.
    std::vector<LoadCallback> callbacks;
    // Looked up again rather than reusing the reference from above, which does not survive a Reset
    // during the wait.
    callbacks.swap(State().asyncBundleLoadingDic[pathHash]);
    for (LoadCallback& waiter : callbacks) {
        waiter(result);
    }
}

// One step of the asynchronous walk: it waits for the dependencies, opens the bundle and then
// answers each dependent that asked for it. The chain is passed by value because sibling steps
// interleave and each needs its own list of ancestors, while the walk is shared by them all.
engine::Task ResourcesLoader::LoadABASyncByDenpendcies(uint32_t pathHash, bool fromCombine,
                                                       engine::Behaviour* loader,
                                                       engine::Ref<engine::GameObject> autoRef,
                                                       LoadCallback callback, std::vector<uint32_t> chain,
                                                       std::shared_ptr<DependencyWalk> walk) {
    if (!walk) {
        walk = std::make_shared<DependencyWalk>();
    }
    if (auto loaded = FindLoaded(pathHash)) {
        callback(loaded);
        co_return;
    }
    if (walk->failed.contains(pathHash)) {
        callback(nullptr);
        co_return;
    }
    if (!FindItem(pathHash)) {
        ReportMissing(pathHash);
        walk->failed.insert(pathHash);
        callback(nullptr);
        co_return;
    }
    // A cycle is refused before joining a step under way: that step may be the one waiting here.
    if (!EnterChain(chain, pathHash)) {
        callback(nullptr);
        co_return;
    }
    std::vector<LoadCallback>& dependents = walk->waiting[pathHash];
    dependents.push_back(std::move(callback));
    // When B and C both need D, the first to ask loads it and the other's callback waits in this
    // list.
    if (dependents.size() > 1) {
        co_return;
    }
    // A copy: a merged index may replace the record while this load waits.
    const std::vector<uint32_t> dependencies = GetDirectlyDependencies(pathHash);
    // Shared with the dependency callbacks, since one of them may still arrive after this step has
    // timed out and ended.
    auto gathered = std::make_shared<GatheredDependencies>();
    if (!dependencies.empty()) {
        gathered->records.reserve(dependencies.size());
        for (uint32_t dependency : dependencies) {
            loader->StartCoroutine(LoadABASyncByDenpendcies(
                dependency, fromCombine, loader, autoRef,
                [gathered](std::shared_ptr<ResourceInfo> record) { gathered->Add(std::move(record)); }, chain,
                walk));
        }
        float timer = 0;
        // The dependencies load side by side, so the time limit covers them together, not each in
        // turn.
        while (gathered->count < dependencies.size()) {
            if (timer > kDependencyTimeout) {
                engine::Log::Error("load time greater than 5s when loading " + std::to_string(pathHash));
                break;
            }
            co_await engine::NextFrame();
            timer += engine::Time::deltaTime();
        }
    }
    std::shared_ptr<ResourceInfo> record;
    co_await CoLoadOneABASync(pathHash, fromCombine, autoRef, [&](std::shared_ptr<ResourceInfo> loaded) {
        record = std::move(loaded);
        if (!record) {
            return;
        }
        // Assigned rather than appended, so a record that a synchronous load completed meanwhile
        // does not list its dependencies twice. Setting the owner next makes Add send later
        // arrivals straight to the record.
        record->dependcies = std::move(gathered->records);
        gathered->owner = record;
        engine::Log::Info(std::to_string(pathHash) + " has " + std::to_string(record->dependcies.size()) +
                          " dependcies");
    });
    if (!record) {
        walk->failed.insert(pathHash);
    }
    std::vector<LoadCallback> waiters;
    waiters.swap(walk->waiting[pathHash]);
    // A finished step must not stay in the map, or a later request could queue behind a load that
    // will not answer again.
    walk->waiting.erase(pathHash);
    for (LoadCallback& waiter : waiters) {
        waiter(record);
    }
}

engine::Task ResourcesLoader::CoLoadOneABASync(uint32_t hash, bool fromCombine,
                                               engine::Ref<engine::GameObject> autoRef,
                                               LoadCallback callback) {
    if (auto loaded = FindLoaded(hash)) {
        callback(loaded);
        co_return;
    }
    const ResourceItem* item = FindItem(hash);
    if (!item) {
        callback(nullptr);
        co_return;
    }
    // Path and offset are both read from the index before the wait, as the index record may be
    // replaced during it.
    auto request = engine::AssetBundle::LoadFromFileAsync(GetBundlePath(hash, fromCombine), item->offset);
    co_await engine::WaitFor(request);
    // A load of the same bundle that finished meanwhile keeps its record: one record per hash.
    std::shared_ptr<ResourceInfo> record = FindLoaded(hash);
    if (!record && request->assetBundle) {
        record = std::make_shared<ResourceInfo>(hash, std::move(request->assetBundle));
        State().loadedBundle.emplace(hash, record);
    }
    if (record && autoRef) {
        // Recorded on this bundle alone; each dependency's own step does the same for its bundle.
        record->AddUser(autoRef.get());
    }
    callback(record);
}

const std::vector<uint32_t>& ResourcesLoader::GetDirectlyDependencies(uint32_t pathHash) {
    // Static, so that the reference returned for an unknown hash stays valid.
    static const std::vector<uint32_t> none;
    ResourceItem* item = FindItem(pathHash);
    if (!item) {
        return none;
    }
    // A record replaced through UpdateRC by a freshly read one comes without this copy, so the
    // list is made anew from the newer index.
    if (!item->directlyDependencies) {
        item->directlyDependencies = item->dependencis;
    }
    return *item->directlyDependencies;
}

void ResourcesLoader::CheckAssetBundle() {
    LoaderState& state = State();
    state.resouceInfoList.clear();
    for (const auto& [hash, record] : state.loadedBundle) {
        state.resouceInfoList.push_back(record);
    }
    for (const std::shared_ptr<ResourceInfo>& record : state.resouceInfoList) {
        // Prefab copies and required assets record their user on the dependencies too, so each
        // record can be judged by its own list alone.
        if (record->TryReleaseBundleWithoutRef()) {
            state.waitRemoveBundle.push_back(record->hash);
        }
    }
    for (uint32_t hash : state.waitRemoveBundle) {
        // The next request for this hash opens the bundle afresh under a new record.
        state.loadedBundle.erase(hash);
    }
    state.waitRemoveBundle.clear();
    // Dropping these pointers matters: kept, they would hold the removed records in memory until
    // the next pass.
    state.resouceInfoList.clear();
}

bool ResourcesLoader::IsBundleLoaded(uint32_t hash) {
    return FindLoaded(hash) != nullptr;
}

size_t ResourcesLoader::LoadedBundleCount() {
    return State().loadedBundle.size();
}

void ResourcesLoader::Reset() {
    LoaderState& state = State();
    state.loadedBundle.clear();
    // Callbacks still waiting are dropped without being called.
    state.asyncBundleLoadingDic.clear();
    LoadRC();
}

} // namespace Framework
