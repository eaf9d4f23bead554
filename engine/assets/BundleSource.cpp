/*
 * Finds a path's bundle through the locator, opens it for the one read and returns a copy of the
 * bytes. Scene lookups share one bundle that stays open.
 */
#include "engine/assets/BundleSource.h"

namespace engine {

std::unique_ptr<AssetBundle> BundleSource::Open(const std::string& path) {
    std::optional<Location> location = locate_ ? locate_(path) : std::nullopt;
    return location ? AssetBundle::LoadFromFile(location->file, location->offset) : nullptr;
}

std::optional<std::string> BundleSource::ReadAsset(const std::string& path) {
    std::unique_ptr<AssetBundle> bundle = Open(path);
    if (!bundle) {
        return std::nullopt;
    }
    // The first asset stands for the path itself. It is copied because its bytes are a view into
    // the bundle, which closes on return.
    return std::string(bundle->assets().front().bytes);
}

std::optional<std::string> BundleSource::ReadSubAsset(const std::string& path, const std::string& name) {
    std::unique_ptr<AssetBundle> bundle = Open(path);
    const BundleAsset* asset = bundle ? bundle->Find(name) : nullptr;
    if (!asset) {
        return std::nullopt;
    }
    return std::string(asset->bytes);
}

const AssetBundle* BundleSource::Scenes() {
    if (!scenesOpened_) {
        // Set before the load, so a scenes file that fails to open is tried once and later lookups
        // simply find no scene.
        scenesOpened_ = true;
        scenes_ = AssetBundle::LoadFromFile(scenesFile_, 0);
    }
    return scenes_.get();
}

std::optional<std::string> BundleSource::ReadScene(const std::string& name) {
    const AssetBundle* scenes = Scenes();
    const BundleAsset* scene = scenes ? scenes->Find(name) : nullptr;
    if (!scene) {
        return std::nullopt;
    }
    return std::string(scene->bytes);
}

bool BundleSource::HasScene(const std::string& name) {
    const AssetBundle* scenes = Scenes();
    return scenes && scenes->Find(name);
}

} // namespace engine
