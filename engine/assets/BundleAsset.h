#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class AssetBundle;

// One asset of a bundle: its name, its kind ("prefab", "texture", "sprite", "text", ...) and its bytes.
// The bytes are a view into the bundle, which must outlive the asset. A typed view is decoded on first
// use through `T::Decode(name, bytes)` and shared from then on; a type that declares
// `static constexpr std::string_view kBundleType` is only ever decoded from assets of that kind. A type
// whose decoder also takes the bundle (`T::Decode(name, bytes, const AssetBundle*)`) gets the bundle the
// asset was read from, so a sprite finds its atlas's texture beside it.
class BundleAsset {
public:
    BundleAsset() = default;
    BundleAsset(std::string name, std::string type, std::string_view bytes)
        : name(std::move(name)), type(std::move(type)), bytes(bytes) {}

    std::string name;
    std::string type;
    std::string_view bytes;

    template <class T> std::shared_ptr<T> As() const {
        if constexpr (requires { T::kBundleType; }) {
            if (type != T::kBundleType) {
                return nullptr;
            }
        }
        if (auto cached = Cached(typeid(T))) {
            return std::static_pointer_cast<T>(cached);
        }
        std::shared_ptr<T> asset;
        if constexpr (requires { T::Decode(name, bytes, bundle_); }) {
            asset = T::Decode(name, bytes, bundle_);
        } else {
            asset = T::Decode(name, bytes);
        }
        if (asset) {
            decoded_.emplace_back(typeid(T), asset);
        }
        return asset;
    }

private:
    friend class AssetBundle;

    std::shared_ptr<void> Cached(std::type_index type) const;

    // The bundle that read this asset; null for an asset being written.
    const AssetBundle* bundle_ = nullptr;
    // Typed views decoded so far; few per asset, so a list beats a map.
    mutable std::vector<std::pair<std::type_index, std::shared_ptr<void>>> decoded_;
};

} // namespace engine
