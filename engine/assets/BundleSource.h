#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

// Serves content from the shipped bundle files: an asset path is found through the game's bundle
// index (the locator), its bundle opened where the index puts it and its main asset (or a named
// sub-asset) handed over; scenes come from the shipped scenes file, a bundle whose assets are the
// scenes by name.
class BundleSource final : public AssetSource {
public:
    struct Location {
        std::filesystem::path file;
        uint64_t offset = 0;
    };
    // Where the bundle of an asset path lives; nothing when the index does not know the path.
    using Locator = std::function<std::optional<Location>(const std::string& assetPath)>;

    BundleSource(Locator locate, std::filesystem::path scenesFile)
        : locate_(std::move(locate)), scenesFile_(std::move(scenesFile)) {}

    std::optional<std::string> ReadAsset(const std::string& path) override;
    std::optional<std::string> ReadSubAsset(const std::string& path, const std::string& name) override;
    std::optional<std::string> ReadScene(const std::string& name) override;
    bool HasScene(const std::string& name) override;

private:
    std::unique_ptr<AssetBundle> Open(const std::string& path);
    const AssetBundle* Scenes();

    Locator locate_;
    std::filesystem::path scenesFile_;
    // Opened on first use and kept: every scene change reads it.
    std::unique_ptr<AssetBundle> scenes_;
    bool scenesOpened_ = false;
};

} // namespace engine
