/*
 * Both lookups read files below `root_` through Read, and a Serving object makes such a tree the
 * engine's global asset source for as long as it lives.
 */
#include "ContentTreeSource.h"

#include "engine/assets/Assets.h"
#include "engine/core/AtomicFile.h"

namespace Tools {

std::optional<std::string> ContentTreeSource::ReadAsset(const std::string& path) {
    return Read(path);
}

std::optional<std::string> ContentTreeSource::ReadScene(const std::string& name) {
    return Read(std::filesystem::path("Scenes") / (name + ".json"));
}

std::optional<std::string> ContentTreeSource::Read(const std::filesystem::path& relative) const {
    // Whole parts are compared, so "a/../b" is refused while a file named "a..b" is not.
    for (const std::filesystem::path& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    // Joining an absolute path to `root_` would replace the root instead of extending it.
    if (relative.is_absolute()) {
        return std::nullopt;
    }
    return engine::ReadWholeFile(root_ / relative);
}

ContentTreeSource::Serving::Serving(const std::filesystem::path& root) {
    // Cleared before the source is set, so nothing cached earlier answers for this tree.
    engine::Assets::ClearCache();
    engine::Assets::SetSource(std::make_unique<ContentTreeSource>(root));
}

ContentTreeSource::Serving::~Serving() {
    engine::Assets::SetSource(nullptr);
    engine::Assets::ClearCache();
}

} // namespace Tools
