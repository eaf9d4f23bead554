/*
 * Looks through the results already decoded from this asset for one of the requested type.
 */
#include "engine/assets/BundleAsset.h"

namespace engine {

std::shared_ptr<void> BundleAsset::Cached(std::type_index type) const {
    for (const auto& [decodedType, asset] : decoded_) {
        if (decodedType == type) {
            return asset;
        }
    }
    return nullptr;
}

} // namespace engine
