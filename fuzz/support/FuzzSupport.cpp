/*
 * Gives the harnesses a folder per process, an engine set up once, and ways to write, split or
 * serve an input. Setup builds on Folder, and both do their work on the first call only.
 * ServeEveryPrefabAs swaps the asset source, and ResetScene clears what an input left in the scene
 * and the caches.
 */
#include "FuzzSupport.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <fstream>
#include <unistd.h>

namespace fuzz {

namespace {

// Serves one text as every prefab and nothing else.
class PrefabSource final : public engine::AssetSource {
public:
    // Copies the bytes, so the source does not depend on the caller's buffer.
    explicit PrefabSource(std::string_view bytes) : bytes_(bytes) {}

    std::optional<std::string> ReadAsset(const std::string& path) override {
        return path.ends_with(".prefab") ? std::optional<std::string>(bytes_) : std::nullopt;
    }
    std::optional<std::string> ReadScene(const std::string&) override { return std::nullopt; }

private:
    std::string bytes_;
};

} // namespace

void ServeEveryPrefabAs(std::string_view bytes) {
    // Emptied first, or a prefab cached from the last input could hide the new bytes.
    engine::Assets::ClearCache();
    engine::Assets::SetSource(std::make_unique<PrefabSource>(bytes));
}

void ResetScene() {
    engine::Runtime::Reset();
    engine::Assets::ClearCache();
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // The process id keeps parallel fuzzing processes out of each other's folder.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vurovir-fuzz-" + std::to_string(::getpid()));
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Setup() {
    static const bool done = [] {
        engine::Log::SetQuiet(true);
        engine::Application::Init({}, Folder() / "data");
        engine::Log::CloseFile();
        std::filesystem::create_directories(Folder() / "content");
        engine::Application::SetContentPath(Folder() / "content");
        return true;
    }();
    (void)done;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Split SplitAt(std::string_view bytes, std::string_view separator) {
    size_t at = bytes.find(separator);
    // Without a separator the whole input is the first part; "a\n--\nb" splits into "a" and "b".
    if (at == std::string_view::npos) {
        return {bytes, {}};
    }
    return {bytes.substr(0, at), bytes.substr(at + separator.size())};
}

} // namespace fuzz
