#pragma once

#include "engine/assets/AssetSource.h"

#include <map>
#include <optional>
#include <string>

namespace engine {

// Assets and scenes served from memory, so a test names exactly the content it needs.
class MemorySource final : public AssetSource {
public:
    // Asset text by asset path.
    std::map<std::string, std::string> assets;
    // Scene text by scene name.
    std::map<std::string, std::string> scenes;

    std::optional<std::string> ReadAsset(const std::string& path) override { return Find(assets, path); }
    std::optional<std::string> ReadScene(const std::string& name) override { return Find(scenes, name); }

private:
    static std::optional<std::string> Find(const std::map<std::string, std::string>& texts,
                                           const std::string& key) {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

} // namespace engine
