#pragma once

#include "engine/assets/AssetSource.h"
#include "engine/assets/Prefab.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Typed loading of content by asset path, over whichever source the game ships with.
class Assets {
public:
    static void SetSource(std::unique_ptr<AssetSource> source);
    static AssetSource* source();

    static std::optional<std::string> LoadBytes(const std::string& path);
    // A prefab by asset path; the ".prefab" extension may be left off. Null and an error line when
    // it is missing or not a valid object tree.
    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    static void ClearCache();
};

} // namespace engine
