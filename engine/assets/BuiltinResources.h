#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The built-in resources: small files shipped beside the executable in the content folder's
// "Resources" folder and loaded by name without extension ("rc", "dirtworlds").
class BuiltinResources {
public:
    static constexpr std::string_view kFolder = "Resources";

    static std::filesystem::path folder();
    // The bytes of the resource, or nothing when no such resource ships.
    static std::optional<std::string> Load(std::string_view name);
};

} // namespace engine
