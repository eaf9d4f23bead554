#pragma once

#include "engine/assets/AssetSource.h"

#include <filesystem>

namespace Tools {

// The content tree as it sits on disk, served to the engine's loads: "Assets/ABData/..." is the file
// of that path under the tree's root. The builder checks assets with the game's own readers, and what
// they load on the way (a material's textures, a controller's clips) is found where the game finds it.
class ContentTreeSource final : public engine::AssetSource {
public:
    explicit ContentTreeSource(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> ReadAsset(const std::string& path) override;
    std::optional<std::string> ReadScene(const std::string& name) override;

    // Serves a content tree to the engine's loads while it lives, with the engine's asset caches empty
    // before and after; afterwards no source is set.
    class Serving {
    public:
        explicit Serving(const std::filesystem::path& root);
        ~Serving();
        Serving(const Serving&) = delete;
        Serving& operator=(const Serving&) = delete;
    };

private:
    // The file under the root, or nothing for a path that would lead out of it.
    std::optional<std::string> Read(const std::filesystem::path& relative) const;

    std::filesystem::path root_;
};

} // namespace Tools
