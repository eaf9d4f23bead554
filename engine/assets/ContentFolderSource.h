#pragma once

#include "engine/assets/AssetSource.h"

#include <filesystem>

namespace engine {

// Serves content straight from the shipped content folder: assets by path, scenes as Scenes/<name>.json.
class ContentFolderSource final : public AssetSource {
public:
    explicit ContentFolderSource(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> ReadAsset(const std::string& path) override;
    std::optional<std::string> ReadScene(const std::string& name) override;

private:
    std::filesystem::path root_;
};

} // namespace engine
