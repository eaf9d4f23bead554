#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// A loaded prefab: the object tree that Instantiate copies, as read from content.
struct Prefab {
    static constexpr std::string_view kBundleType = "prefab";

    // Null, after an error line naming the path, when the bytes are not a JSON object tree.
    static std::shared_ptr<Prefab> Decode(const std::string& path, std::string_view bytes);

    std::string path;
    nlohmann::json root;
};

} // namespace engine
