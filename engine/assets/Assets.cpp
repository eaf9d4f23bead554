/*
 * Loads content through one shared source and caches the decoded results. Prefabs are held
 * strongly until ClearCache, whereas typed assets live only as long as someone else holds them.
 * The Load templates call FindCached first and Remember after a successful decode.
 */
#include "engine/assets/Assets.h"

#include "engine/core/Log.h"

#include <map>
#include <tuple>

namespace engine {

namespace {

struct AssetsState {
    std::unique_ptr<AssetSource> source;
    // Keyed by the path as requested, so a prefab asked for with and without its extension has two
    // entries.
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs;
    // Typed assets are kept weakly: the cache never keeps an asset alive on its own.
    std::map<std::tuple<std::string, std::string, std::type_index>, std::weak_ptr<Asset>> typed;
};

AssetsState& State() {
    static AssetsState state;
    return state;
}

} // namespace

void Assets::SetSource(std::unique_ptr<AssetSource> source) {
    State().source = std::move(source);
    // Results decoded from the old source must not answer for the new one.
    ClearCache();
}

AssetSource* Assets::source() {
    return State().source.get();
}

std::optional<std::string> Assets::LoadBytes(const std::string& path) {
    AssetSource* source = State().source.get();
    return source ? source->ReadAsset(path) : std::nullopt;
}

std::shared_ptr<const Prefab> Assets::LoadPrefab(const std::string& path) {
    AssetsState& state = State();
    if (auto it = state.prefabs.find(path); it != state.prefabs.end()) {
        return it->second;
    }
    std::string file = path;
    std::optional<std::string> bytes = LoadBytes(file);
    // The exact path is tried first, then the one with the extension.
    if (!bytes && !path.ends_with(".prefab")) {
        file = path + ".prefab";
        bytes = LoadBytes(file);
    }
    if (!bytes) {
        Log::Error("Prefab not found: " + path);
        return nullptr;
    }
    std::shared_ptr<const Prefab> prefab = Prefab::Decode(file, *bytes);
    if (!prefab) {
        return nullptr;
    }
    // Only successes are stored, so a failed path is read again next time.
    state.prefabs.emplace(path, prefab);
    return prefab;
}

std::shared_ptr<Asset> Assets::FindCached(const std::string& path, const std::string& name,
                                          std::type_index type) {
    auto& typed = State().typed;
    auto it = typed.find({path, name, type});
    if (it == typed.end()) {
        return nullptr;
    }
    std::shared_ptr<Asset> asset = it->second.lock();
    // The last holder is gone; drop the dead entry so that the caller decodes afresh.
    if (!asset) {
        typed.erase(it);
    }
    return asset;
}

void Assets::Remember(const std::string& path, const std::string& name, std::type_index type,
                      const std::shared_ptr<Asset>& asset) {
    State().typed[{path, name, type}] = asset;
}

void Assets::ReportMissing(const std::string& path) {
    Log::Error("Asset not found: " + path);
}

void Assets::ClearCache() {
    State().prefabs.clear();
    State().typed.clear();
}

} // namespace engine
