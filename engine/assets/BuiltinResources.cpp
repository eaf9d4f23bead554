#include "engine/assets/BuiltinResources.h"

#include "engine/core/Application.h"

#include <fstream>
#include <sstream>

namespace engine {

std::filesystem::path BuiltinResources::folder() {
    return Application::contentPath() / kFolder;
}

std::optional<std::string> BuiltinResources::Load(std::string_view name) {
    // A name is one file of the folder, never a path out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::ifstream in(folder() / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

} // namespace engine
