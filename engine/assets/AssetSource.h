#pragma once

#include <optional>
#include <string>

namespace engine {

// Where content comes from: the shipped files. Callers never see which source serves them.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The bytes of the asset at a path ("Assets/ABData/..."), or nothing.
    virtual std::optional<std::string> ReadAsset(const std::string& path) = 0;
    // The text of the scene with that name, or nothing.
    virtual std::optional<std::string> ReadScene(const std::string& name) = 0;
};

} // namespace engine
