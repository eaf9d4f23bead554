/*
 * Serves assets and scenes to the tests straight from the content folder of the source tree. An
 * asset path is used as it is, while a scene name becomes "Scenes/<name>.json"; both then go
 * through one reader.
 */
#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/core/AtomicFile.h"

#include <filesystem>

// The authored content as it sits in the source tree.
class ContentSource final : public engine::AssetSource {
public:
    std::optional<std::string> ReadAsset(const std::string& path) override { return Read(path); }
    std::optional<std::string> ReadScene(const std::string& name) override {
        return Read("Scenes/" + name + ".json");
    }

private:
    static std::optional<std::string> Read(const std::string& relative) {
        // The macro must be a string literal, as it is joined to "/content" at compile time. An
        // absolute path passed in would replace the folder instead of extending it.
        return engine::ReadWholeFile(std::filesystem::path(VUROVIR_SOURCE_DIR "/content") / relative);
    }
};
