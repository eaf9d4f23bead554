#include "engine/assets/BuiltinResources.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"

namespace engine {

std::filesystem::path BuiltinResources::folder() {
    return Application::contentPath() / kFolder;
}

std::optional<std::string> BuiltinResources::Load(std::string_view name) {
    // A name is one file of the folder, never a path out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    return ReadWholeFile(folder() / name);
}

} // namespace engine
