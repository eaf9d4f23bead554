#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// A loaded prefab: the object tree that Instantiate copies, as read from content.
struct Prefab {
    std::string path;
    nlohmann::json root;
};

} // namespace engine
