/*
 * Finds a sub-asset by reading the sheet stored under the main asset's path plus a suffix. The
 * sheet comes through the source's own ReadAsset, so a source need not override this.
 */
#include "engine/assets/AssetSource.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> AssetSource::ReadSubAsset(const std::string& path, const std::string& name) {
    const std::string sheetPath = path + std::string(SpriteAtlas::kSheetSuffix);
    std::optional<std::string> sheet = ReadAsset(sheetPath);
    // A missing sheet gives nothing without an error line, unlike a broken one.
    if (!sheet) {
        return std::nullopt;
    }
    std::string error;
    std::optional<std::vector<SpriteAtlas::Entry>> entries = SpriteAtlas::ReadSheet(*sheet, path, error);
    if (!entries) {
        Log::Error("Sprite sheet " + sheetPath + " " + error);
        return std::nullopt;
    }
    for (SpriteAtlas::Entry& entry : *entries) {
        if (entry.name == name) {
            return std::move(entry.bytes);
        }
    }
    return std::nullopt;
}

} // namespace engine
