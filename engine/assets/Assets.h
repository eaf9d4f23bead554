#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetSource.h"
#include "engine/assets/Prefab.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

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

    // A typed asset by path, decoded once and shared while anyone holds it. Null (and an error line
    // from the decoder or here) when the bytes are missing or cannot be decoded.
    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        if (auto cached = FindCached(path, {}, typeid(T))) {
            return std::static_pointer_cast<T>(cached);
        }
        std::optional<std::string> bytes = LoadBytes(path);
        if (!bytes) {
            ReportMissing(path);
            return nullptr;
        }
        std::shared_ptr<T> asset = T::Decode(path, *bytes);
        if (asset) {
            asset->path = path;
            Remember(path, {}, typeid(T), asset);
        }
        return asset;
    }
    // The sub-asset of that name of the asset at a path (one sprite of an atlas), decoded once through
    // `T::Decode(name, bytes, nullptr)` and shared like the above. Null, with no line of its own, when
    // the path has no such sub-asset, so the caller can say what it was for; decoders log their errors.
    template <class T> static std::shared_ptr<T> Load(const std::string& path, const std::string& name) {
        if (auto cached = FindCached(path, name, typeid(T))) {
            return std::static_pointer_cast<T>(cached);
        }
        AssetSource* from = source();
        std::optional<std::string> bytes = from ? from->ReadSubAsset(path, name) : std::nullopt;
        if (!bytes) {
            return nullptr;
        }
        std::shared_ptr<T> asset = T::Decode(name, *bytes, nullptr);
        if (asset) {
            Remember(path, name, typeid(T), asset);
        }
        return asset;
    }

    static void ClearCache();

private:
    // A main asset is cached under an empty name.
    static std::shared_ptr<Asset> FindCached(const std::string& path, const std::string& name,
                                             std::type_index type);
    static void Remember(const std::string& path, const std::string& name, std::type_index type,
                         const std::shared_ptr<Asset>& asset);
    static void ReportMissing(const std::string& path);
};

} // namespace engine
