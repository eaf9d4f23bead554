#pragma once

#include <string>

namespace engine {

// A serialised reference to content by its asset path ("Assets/ABData/...").
struct AssetPath {
    std::string path;

    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

} // namespace engine
