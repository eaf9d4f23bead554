#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// One asset of a bundle: its name, its kind ("prefab", "texture", "sprite", "text", ...) and its bytes.
// The bytes are a view into the bundle, which must outlive the asset. A typed view is decoded on first
// use through `T::Decode(name, bytes)` and shared from then on; a type that declares
// `static constexpr std::string_view kBundleType` is only ever decoded from assets of that kind.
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
        std::shared_ptr<T> asset = T::Decode(name, bytes);
        if (asset) {
            decoded_.emplace_back(typeid(T), asset);
        }
        return asset;
    }

private:
    std::shared_ptr<void> Cached(std::type_index type) const;

    // Typed views decoded so far; few per asset, so a list beats a map.
    mutable std::vector<std::pair<std::type_index, std::shared_ptr<void>>> decoded_;
};

} // namespace engine
