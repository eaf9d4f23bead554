/*
 * Decodes by copying the bytes unchanged, with no check of content or encoding.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::Decode(const std::string& path, std::string_view bytes) {
    auto asset = std::make_shared<TextAsset>();
    asset->path = path;
    asset->bytes_.assign(bytes);
    return asset;
}

} // namespace engine
