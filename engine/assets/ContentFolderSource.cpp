/*
 * Turns an asset path or scene name into a file under the root and returns its whole contents, or
 * nothing when the name is refused or the file does not open.
 */
#include "engine/assets/ContentFolderSource.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Content paths are relative and stay inside the content folder.
bool IsSafeRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute()) {
        return false;
    }
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file inserts nothing and still yields an empty string, distinct from the nothing of
    // a failed open.
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace

std::optional<std::string> ContentFolderSource::ReadAsset(const std::string& path) {
    if (!IsSafeRelative(path)) {
        return std::nullopt;
    }
    return ReadFile(root_ / path);
}

std::optional<std::string> ContentFolderSource::ReadScene(const std::string& name) {
    std::filesystem::path file = std::filesystem::path("Scenes") / (name + ".json");
    // Without the empty check, an empty name would look for "Scenes/.json".
    if (name.empty() || !IsSafeRelative(name)) {
        return std::nullopt;
    }
    return ReadFile(root_ / file);
}

} // namespace engine
